#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// One element of another application's accessibility tree.
class AccessibilityElement {
public:
    virtual ~AccessibilityElement() = default;

    // The attribute's value ("AXRole", "AXTitle", "AXStatusLabel", ...);
    // nothing when the read fails or gives no value.
    virtual std::optional<QVariant> attributeValue(const QString &attribute) const = 0;
    // The child elements; nothing when they cannot be read.
    virtual std::optional<QList<std::shared_ptr<const AccessibilityElement>>> children() const = 0;
};

using AccessibilityElementPtr = std::shared_ptr<const AccessibilityElement>;

// Reading other applications' user interface.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // Whether this program may read other applications; with `prompt` an
    // untrusted program asks the user for the permission.
    virtual bool isProcessTrusted(bool prompt) = 0;
    // The root element of the application with this process id; null when
    // it exposes none.
    virtual AccessibilityElementPtr applicationElement(qint64 processId) = 0;
    // The process of the system Dock, whose tiles carry the badge labels;
    // nothing when no such process runs.
    virtual std::optional<qint64> dockProcessId() = 0;
    // Whether a system Dock process can run here at all; where none can,
    // dockProcessId() never answers.
    virtual bool canRunDockProcess() const = 0;

    // This desktop's: trusted, the counts applications publish on the session bus
    // as the system Dock's labels (see LauncherEntryAccessibility), and no other
    // application exposes a tree to read.
    static std::unique_ptr<Accessibility> createDesktop();
};
