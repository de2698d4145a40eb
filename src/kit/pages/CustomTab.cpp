/*
 * One table gives each tab its visible title and symbol name, and lookups index it by the enum's
 * integer value, so its rows stand in enum order. allCases builds its list from the table once,
 * fromRawValue scans it row by row, and the header's qHash hashes the title.
 */
#include "kit/pages/CustomTab.h"

namespace {

struct CustomTabEntry {
    CustomTab tab;
    const char *title;
    const char *symbol;
};

constexpr CustomTabEntry customTabEntries[] = {
    {CustomTab::general, "General", "gearshape"},
    {CustomTab::appearance, "Appearance", "paintbrush"},
    {CustomTab::interactions, "Interactions", "hand.tap"},
    {CustomTab::contents, "Dock Content", "list.bullet.rectangle"},
    {CustomTab::presets, "Presets", "sparkles.rectangle.stack"},
    {CustomTab::communityDocks, "Community Docks", "person.3"},
};

const CustomTabEntry &entry(CustomTab tab)
{
    // Row i has to hold the enumerator whose value is i: general is 0 and so row 0.
    return customTabEntries[int(tab)];
}

} // namespace

namespace CustomTabs {

const QList<CustomTab> &allCases()
{
    // Built on the first call only; C++ makes this local static's initialisation thread-safe.
    static const QList<CustomTab> cases = [] {
        QList<CustomTab> list;
        for (const CustomTabEntry &e : customTabEntries)
            list.append(e.tab);
        return list;
    }();
    return cases;
}

QString rawValue(CustomTab tab)
{
    return QString::fromLatin1(entry(tab).title);
}

std::optional<CustomTab> fromRawValue(const QString &title)
{
    for (const CustomTabEntry &e : customTabEntries) {
        // The comparison is exact and case-sensitive, so "general" finds no tab.
        if (title == QLatin1String(e.title))
            return e.tab;
    }
    return std::nullopt;
}

QString symbolName(CustomTab tab)
{
    return QString::fromLatin1(entry(tab).symbol);
}

} // namespace CustomTabs
