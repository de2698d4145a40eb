/*
 * Keeps one table pairing each icon with its raw value and display name. Lookups by icon index the
 * table directly, while fromRawValue scans it.
 */
#include "main_window/AppIcon.h"

#include <QFileInfo>

namespace {

struct Entry {
    AppIcon icon;
    const char *rawValue;
    const char *displayName;
};

// Rows must stay in the enum's order: entry() indexes by the enum's integer value, so a reordering
// would return another icon's names.
constexpr Entry entries[] = {
    { AppIcon::defaultIcon, "AppIcon", "Default" },
    { AppIcon::blueIcon, "AppIcon Blue", "Blue" },
    { AppIcon::darkIcon, "AppIcon Dark", "Dark" },
    { AppIcon::lightRainbowIcon, "AppIcon Light Rainbow", "Light Rainbow" },
    { AppIcon::rainbowIcon, "AppIcon Rainbow", "Rainbow" },
    { AppIcon::redIcon, "AppIcon Red", "Red" },
};

const Entry &entry(AppIcon icon)
{
    return entries[int(icon)];
}

} // namespace

namespace AppIcons {

const QList<AppIcon> &allCases()
{
    // Built from the table on the first call only, in table order.
    static const QList<AppIcon> cases = [] {
        QList<AppIcon> list;
        for (const Entry &each : entries)
            list << each.icon;
        return list;
    }();
    return cases;
}

QString rawValue(AppIcon icon)
{
    return QString::fromLatin1(entry(icon).rawValue);
}

// The comparison is exact and case-sensitive, so "appicon blue" gives nothing.
std::optional<AppIcon> fromRawValue(const QString &rawValue)
{
    for (const Entry &each : entries) {
        if (rawValue == QLatin1String(each.rawValue))
            return each.icon;
    }
    return std::nullopt;
}

QString displayName(AppIcon icon)
{
    return QString::fromLatin1(entry(icon).displayName);
}

std::optional<QString> appIconAssetName(AppIcon icon)
{
    if (icon == AppIcon::defaultIcon)
        return std::nullopt;
    return rawValue(icon);
}

QString artworkPath(const QString &assetName)
{
    // Looks among the resources. For example, "AppIcon Blue" becomes ":/icons/AppIcon Blue.svg". A
    // missing file gives an empty text, which AppIconRow::hasPreview reads as no artwork.
    const QString path = QStringLiteral(":/icons/") + assetName + QStringLiteral(".svg");
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace AppIcons
