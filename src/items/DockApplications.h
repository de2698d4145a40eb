#pragma once

#include "items/AppInfo.h"
#include "items/MyIncludedApps.h"
#include "platform/desktop/RunningApplication.h"

#include <QList>

#include <optional>

class AppIconCache;
class ExcludedAppsManager;
class IncludedAppsManager;
class UserDefaults;
class Workspace;

// Where the dock's application list comes from: the workspace, stores, icon
// cache and defaults.
struct DockSources {
    Workspace &workspace;
    IncludedAppsManager &included;
    ExcludedAppsManager &excluded;
    AppIconCache &icons;
    UserDefaults &defaults;
};

// Whether pinned items get their icons: left out where only the items' names
// and order count, which spares looking up each pinned entry's icon file.
enum class DockItemIcons { LookedUp, LeftOut };

// The dock's application items in display order: pinned and running parts,
// each running application shown once.
QList<AppInfo> appsToShowInDock(const DockSources &sources, DockItemIcons icons = DockItemIcons::LookedUp);

// The running applications the dock shows, in the workspace's order, before
// pinned entries claim theirs: the dock's record of which are open. Those
// without an icon count as the dock shows them, so that every change of this
// list is one of the dock's list and the other way round.
QList<AppInfo> runningAppInfos(const DockSources &sources);

// The key of the item a pinned entry makes: the desktop-file id it was pinned
// with; a website's URL, a spacer's entry id.
QString itemKey(const MyIncludedApps &entry);

std::optional<AppInfo> appInfoForRunningApp(const RunningApplication &app, const ExcludedAppsManager &excluded);

// Takes the running element the entry matches out of `running`. Without
// `icons` the item has no icon.
std::optional<AppInfo> appInfoForIncludedApp(
    const MyIncludedApps &entry, const ExcludedAppsManager &excluded, QList<AppInfo> &running, AppIconCache *icons);

// The first application whose name equals the item's name exactly.
std::optional<RunningApplication> runningAppMatchingAppInfo(const QList<RunningApplication> &apps,
                                                            const AppInfo &info);
