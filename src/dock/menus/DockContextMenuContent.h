#pragma once

#include "dock/menus/DockMenuEntry.h"
#include "items/AppInfo.h"
#include "items/MyIncludedApps.h"
#include "items/QuickActions.h"
#include "platform/desktop/RunningApplication.h"

#include <functional>
#include <optional>

class ExcludedAppsManager;
class IncludedAppsManager;
class Workspace;

// The right-click menu of an application icon in the dock. Titles that depend
// on state are computed when entries() is called; every action looks the
// application up again when it runs.
class DockContextMenuContent {
public:
    struct Services {
        IncludedAppsManager &included;
        ExcludedAppsManager &excluded;
        Workspace &workspace;
        std::function<void(const QString &name)> revealAppInFinder;
        // The application's quick actions, in menu order.
        std::function<DockMenuEntries(const AppInfo &app)> quickActions;
        // Brings the main window forward.
        std::function<void()> openAppWindow;
    };

    // The quick actions of the named application as menu entries that `perform` runs; empty: they do nothing.
    static DockMenuEntries quickActionEntries(const QString &appName,
                                              const std::function<void(const QuickAction &action)> &perform);

    DockContextMenuContent(AppInfo app, Services services);

    DockMenuEntries entries() const;

    void removeFromDock();
    void toggleKeepInDock();
    void toggleAppHidden();
    void quitRunningApp();

private:
    // The first pinned entry with exactly the item's name.
    std::optional<MyIncludedApps> pinnedEntry() const;
    // The first running application with exactly the item's name.
    std::optional<RunningApplication> runningMatch() const;

    AppInfo m_app;
    Services m_services;
};
