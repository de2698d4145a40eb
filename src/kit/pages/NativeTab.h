#pragma once

#include <QList>
#include <QString>

#include <optional>

// The tabs of the native-Dock pane, in the order the sidebar lists them (the
// order gives each tab its Ctrl+digit shortcut).
enum class NativeTab { general, magnification, appearance, interactions };

namespace NativeTabs {

const QList<NativeTab> &allCases();
// The title the user sees ("General", ...).
QString rawValue(NativeTab tab);
// The tab with exactly this title.
std::optional<NativeTab> fromRawValue(const QString &title);
QString symbolName(NativeTab tab);

} // namespace NativeTabs

inline size_t qHash(NativeTab tab, size_t seed = 0)
{
    return qHash(NativeTabs::rawValue(tab), seed);
}
