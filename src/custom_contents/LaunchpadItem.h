#pragma once

#include "items/MyIncludedApps.h"

#include <QString>

class IncludedAppsManager;

// The pinned Launchpad entry that the "Add Dock Content" menu and the
// Launchpad component add. It keeps the texts the dock and stored lists
// know it by, though this desktop has no Launchpad to open.
namespace LaunchpadItem {

inline const QString name = QStringLiteral("Launchpad");
inline const QString bundleIdentifier = MyIncludedApps::launchpadIdentifier;
inline const QString filePath = QStringLiteral("/System/Applications/Launchpad.app");

// Appends one Launchpad entry, also when one is pinned already.
void add(IncludedAppsManager &included);
// Removes the first entry named exactly "Launchpad" and saves; with none,
// nothing changes and nothing is saved.
void removeFirst(IncludedAppsManager &included);
// The Launchpad component switched on (add) or off (removeFirst).
void update(IncludedAppsManager &included, bool shown);

} // namespace LaunchpadItem
