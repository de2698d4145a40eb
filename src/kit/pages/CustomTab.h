#pragma once

#include <QList>
#include <QString>

#include <optional>

// The tabs of the custom-dock pane, in the order the sidebar lists them (the
// order gives each tab its Ctrl+digit shortcut).
enum class CustomTab { general, appearance, interactions, contents, presets, communityDocks };

namespace CustomTabs {

const QList<CustomTab> &allCases();
// The title the user sees ("General", ..., "Dock Content", ...).
QString rawValue(CustomTab tab);
// The tab with exactly this title.
std::optional<CustomTab> fromRawValue(const QString &title);
QString symbolName(CustomTab tab);

} // namespace CustomTabs

inline size_t qHash(CustomTab tab, size_t seed = 0)
{
    return qHash(CustomTabs::rawValue(tab), seed);
}
