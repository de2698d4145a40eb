#pragma once

#include <QList>
#include <QString>

#include <optional>

// The application icons the user can choose from. The raw value names the
// icon's artwork; "AppIcon" is the program's own.
enum class AppIcon { defaultIcon, blueIcon, darkIcon, lightRainbowIcon, rainbowIcon, redIcon };

namespace AppIcons {

const QList<AppIcon> &allCases();
QString rawValue(AppIcon icon);
// Exactly one of the six raw values, else nothing.
std::optional<AppIcon> fromRawValue(const QString &rawValue);
// The name in the list ("Default", "Blue", ...).
QString displayName(AppIcon icon);
// The artwork to set: nothing for the program's own icon, which removes any other.
std::optional<QString> appIconAssetName(AppIcon icon);
// The file of the named artwork among the program's resources, or an empty text.
QString artworkPath(const QString &assetName);

} // namespace AppIcons
