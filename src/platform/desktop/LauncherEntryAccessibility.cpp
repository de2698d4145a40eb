/*
 * Presents the launcher-entry counts as an accessibility tree shaped like the system Dock's, so
 * code that reads Dock badges through Accessibility finds them here. This process stands in for
 * the Dock's process. applicationElement builds a new tree from the current counts on every call,
 * with nothing cached.
 */
#include "platform/desktop/LauncherEntryAccessibility.h"

#include "platform/desktop/LauncherEntries.h"

#include <QCoreApplication>

namespace {

// An element of a tree made up here: fixed attributes and children.
class Element : public AccessibilityElement {
public:
    Element(QHash<QString, QVariant> attributes, QList<AccessibilityElementPtr> children = {})
        : m_attributes(std::move(attributes)), m_children(std::move(children))
    {
    }

    // An unknown attribute gives nullopt rather than an invalid QVariant, so a caller can tell an
    // absent attribute from an empty one.
    std::optional<QVariant> attributeValue(const QString &attribute) const override
    {
        const auto value = m_attributes.constFind(attribute);
        if (value == m_attributes.cend())
            return std::nullopt;
        return *value;
    }
    // Always returns a list, which may be empty.
    std::optional<QList<AccessibilityElementPtr>> children() const override { return m_children; }

private:
    QHash<QString, QVariant> m_attributes;
    QList<AccessibilityElementPtr> m_children;
};

} // namespace

LauncherEntryAccessibility::LauncherEntryAccessibility(std::shared_ptr<const LauncherEntries> entries)
    : m_entries(std::move(entries))
{
}

std::optional<qint64> LauncherEntryAccessibility::dockProcessId()
{
    // The entries are gathered in this process: it stands for the Dock's.
    if (!m_entries)
        return std::nullopt;
    return QCoreApplication::applicationPid();
}

AccessibilityElementPtr LauncherEntryAccessibility::applicationElement(qint64 processId)
{
    // No element is returned for any other process id, or when there are no entries.
    if (!m_entries || processId != QCoreApplication::applicationPid())
        return nullptr;
    QList<AccessibilityElementPtr> items;
    // Items follow QHash iteration order, which is unspecified.
    const QHash<QString, qint64> counts = m_entries->shownCounts();
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        // Example: a count of 3 for "mail" gives an AXDockItem titled "mail" with AXStatusLabel
        // "3".
        items << std::make_shared<Element>(QHash<QString, QVariant>{
            {QStringLiteral("AXRole"), QStringLiteral("AXDockItem")},
            {QStringLiteral("AXTitle"), count.key()},
            {QStringLiteral("AXStatusLabel"), QString::number(count.value())},
        });
    }
    // The tree is AXApplication, holding one AXList, holding the items.
    const QList<AccessibilityElementPtr> list{
        std::make_shared<Element>(QHash<QString, QVariant>{{QStringLiteral("AXRole"), QStringLiteral("AXList")}},
                                  items)};
    return std::make_shared<Element>(QHash<QString, QVariant>{{QStringLiteral("AXRole"), QStringLiteral("AXApplication")}},
                                     list);
}
