#pragma once

#include "platform/desktop/Accessibility.h"

#include <QHash>

// An element whose attributes and children a test sets. An attribute that is
// not set fails to read; `children` unset fails to read too.
class FakeAccessibilityElement : public AccessibilityElement {
public:
    QHash<QString, QVariant> attributes;
    std::optional<QList<AccessibilityElementPtr>> childElements;

    std::optional<QVariant> attributeValue(const QString &attribute) const override
    {
        if (!attributes.contains(attribute))
            return std::nullopt;
        return attributes.value(attribute);
    }
    std::optional<QList<AccessibilityElementPtr>> children() const override { return childElements; }

    // An element with a role and a title (either left out when empty) and children.
    static std::shared_ptr<FakeAccessibilityElement> make(const QString &role, const QString &title,
                                                          QList<AccessibilityElementPtr> children = {})
    {
        auto element = std::make_shared<FakeAccessibilityElement>();
        if (!role.isEmpty())
            element->attributes.insert(QStringLiteral("AXRole"), role);
        if (!title.isEmpty())
            element->attributes.insert(QStringLiteral("AXTitle"), title);
        element->childElements = std::move(children);
        return element;
    }
};

// Trust, the Dock's process and the application trees, all set by the test.
class FakeAccessibility : public Accessibility {
public:
    bool trusted = true;
    QList<bool> prompts;
    QHash<qint64, AccessibilityElementPtr> applications;
    std::optional<qint64> dockProcess;
    // False: no Dock process can ever run, as on this desktop.
    bool dockCanRun = true;

    bool isProcessTrusted(bool prompt) override
    {
        prompts << prompt;
        return trusted;
    }
    AccessibilityElementPtr applicationElement(qint64 processId) override { return applications.value(processId); }
    std::optional<qint64> dockProcessId() override { return dockProcess; }
    bool canRunDockProcess() const override { return dockCanRun; }
};
