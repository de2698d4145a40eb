#include "kit/pages/NativeTab.h"

namespace {

struct Entry {
    NativeTab tab;
    const char *title;
    const char *symbol;
};

constexpr Entry entries[] = {
    {NativeTab::general, "General", "gearshape"},
    {NativeTab::magnification, "Magnification", "magnifyingglass"},
    {NativeTab::appearance, "Appearance", "paintbrush"},
    {NativeTab::interactions, "Interactions", "hand.tap"},
};

const Entry &entry(NativeTab tab)
{
    return entries[int(tab)];
}

} // namespace

namespace NativeTabs {

const QList<NativeTab> &allCases()
{
    static const QList<NativeTab> cases = [] {
        QList<NativeTab> list;
        for (const Entry &e : entries)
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
    for (const Entry &e : entries) {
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
