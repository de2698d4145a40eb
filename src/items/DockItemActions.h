#pragma once

#include "items/AppInfo.h"

#include <QString>
#include <QStringList>

class IncludedAppsManager;
class ModifierKeys;
class Workspace;

// What the dock's item actions work with: the workspace, pinned items,
// keyboard and application folders.
struct DockItemServices {
    Workspace &workspace;
    IncludedAppsManager &included;
    ModifierKeys &modifiers;
    // Searched in order for an application's desktop entry: the system's
    // application folders, then the user's.
    QStringList applicationFolders;

    // With the desktop's application folders.
    static DockItemServices desktop(Workspace &workspace, IncludedAppsManager &included, ModifierKeys &modifiers);
};

// The click on a dock item: opens a website, hides the application while
// Option is held, brings a running application forward, or launches a pinned
// one from its path or bundle identifier.
void openDockItem(const AppInfo &item, const DockItemServices &services);

// Selects the named application's desktop entry in the file manager.
void revealAppInFinder(const QString &name, const DockItemServices &services);

// Reports a failed launch of the application at `filePath`; `error` is empty
// on success.
void handleAppLaunchResult(const QString &filePath, const QString &error);
