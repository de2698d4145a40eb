#pragma once

#include <QString>

class IncludedAppsManager;
class ShellRunner;

// The system Dock's preference file in the user's home folder.
QString nativeDockPreferencesPath();

// Appends the applications pinned in the system Dock, in its order, to the
// pinned items, skipping every one whose label is already an item's name and,
// with a line each, those not installed on this system.
// Reads the preference file directly and never changes it.
void importPinnedAppsFromNativeDock(const QString &preferencesPath, IncludedAppsManager &included);
// The user's preference file, brought up to date with the desktop's dock by
// the `defaults` tool `shell` runs, into `included`.
void importPinnedAppsFromNativeDock(IncludedAppsManager &included, ShellRunner &shell);
