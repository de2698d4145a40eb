/*
 * Maps each NativeTab to its title and symbol through one table indexed by the enum's value, so
 * the rows must stay in enum order.
 */
#include "kit/pages/NativeTab.h"

namespace {

struct NativeTabEntry {
    NativeTab tab;
    const char *title;
    const char *symbol;
};

constexpr NativeTabEntry nativeTabEntries[] = {
    {NativeTab::general, "General", "gearshape"},
    {NativeTab::magnification, "Magnification", "magnifyingglass"},
    {NativeTab::appearance, "Appearance", "paintbrush"},
    {NativeTab::interactions, "Interactions", "hand.tap"},
};

const NativeTabEntry &entry(NativeTab tab)
{
    // The tab must be one of the four enumerators; e.g. appearance is 2 and picks the third row.
    return nativeTabEntries[int(tab)];
}

} // namespace

namespace NativeTabs {

const QList<NativeTab> &allCases()
{
    // Built once, on the first call, in table order.
    static const QList<NativeTab> cases = [] {
        QList<NativeTab> list;
        for (const NativeTabEntry &e : nativeTabEntries)
            list.append(e.tab);
        return list;
    }();
    return cases;
}

QString rawValue(NativeTab tab)
{
    return QString::fromLatin1(entry(tab).title);
}

std::optional<NativeTab> fromRawValue(const QString &title)
{
    // A linear, case-sensitive match on the title; e.g. "general" finds no tab.
    for (const NativeTabEntry &e : nativeTabEntries) {
        if (title == QLatin1String(e.title))
            return e.tab;
    }
    return std::nullopt;
}

QString symbolName(NativeTab tab)
{
    return QString::fromLatin1(entry(tab).symbol);
}

} // namespace NativeTabs
