/*
 * Builds the dock's list of application items from the pinned entries and the running
 * applications. runningAppInfos first turns the workspace's running applications into items,
 * dropping those not shown in the dock and those excluded by name. appsToShowInDock then walks the
 * pinned entries, and appInfoForIncludedApp takes out of that running list each application an
 * entry matches, so an application that is both pinned and running appears once, in the pinned
 * row. Two stored settings then choose between pinned only, running before pinned, or pinned
 * before running.
 */
#include "items/DockApplications.h"

#include "items/AppIconCache.h"
#include "items/ExcludedAppsManager.h"
#include "items/IncludedAppsManager.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Workspace.h"
#include "platform/look/IconTheme.h"

#include <algorithm>

namespace {

// One icon object for every application without an icon, so equal items
// stay equal: the theme's picture of a program, where it has one.
QIcon missingIconLogo()
{
    // The bundled logo is loaded once per process. The theme's generic application icon is asked
    // for on every call and wins whenever the theme supplies one.
    static const QIcon logo(QStringLiteral(":/images/MissingIconLogo.svg"));
    const QIcon generic = IconTheme::genericIcon(IconTheme::Generic::Application);
    return generic.isNull() ? logo : generic;
}

// A running application is its desktop-file id; one without a desktop entry
// is named after its window class, and that name is all it has.
QString keyOf(const RunningApplication &app)
{
    // An identifier that is present but empty counts as absent. localizedName must hold a value,
    // because it is dereferenced; appInfoForRunningApp checks this before calling.
    if (app.bundleIdentifier && !app.bundleIdentifier->isEmpty())
        return *app.bundleIdentifier;
    return *app.localizedName;
}

AppInfo appInfoOf(const RunningApplication &app, const QIcon &icon)
{
    // The fifth field is false here; spacers built in appInfoForIncludedApp are the only items
    // that pass true.
    return AppInfo{*app.localizedName, icon, app.bundlePath, app.bundleIdentifier, false, keyOf(app)};
}

bool isShownInDock(const RunningApplication &app)
{
    // Comparing the optional name with a string is false when the name is absent, so a nameless
    // application passes only if it is regular.
    return app.isRegular() || app.localizedName == QStringLiteral("Finder");
}

} // namespace

QString itemKey(const MyIncludedApps &entry)
{
    // The key is chosen in this order: a spacer's id without braces, a website's URL, the bundle
    // identifier, then the file path, and the name only when the path is empty too.
    if (entry.isSpacer())
        return entry.id.toString(QUuid::WithoutBraces);
    if (entry.isWebsite())
        return entry.filePath;
    if (!entry.bundleIdentifier.isEmpty())
        return entry.bundleIdentifier;
    return entry.filePath.isEmpty() ? entry.name : entry.filePath;
}

std::optional<AppInfo> appInfoForRunningApp(const RunningApplication &app, const ExcludedAppsManager &excluded)
{
    // Exclusion is by exact name, so an application without a name is dropped before it can be
    // tested.
    if (!app.localizedName || excluded.isExcluded(*app.localizedName))
        return std::nullopt;
    return appInfoOf(app, app.icon.isNull() ? missingIconLogo() : app.icon);
}

std::optional<AppInfo> appInfoForIncludedApp(
    const MyIncludedApps &entry, const ExcludedAppsManager &excluded, QList<AppInfo> &running, AppIconCache *icons)
{
    if (excluded.isExcluded(entry.name))
        return std::nullopt;
    // The icon is looked up before the spacer test, so spacers carry the cache's icon as well.
    const QIcon icon = icons ? icons->iconForPath(entry) : QIcon();
    // A spacer stands for no application, whatever one is called.
    if (entry.isSpacer())
        return AppInfo { entry.name, icon, entry.filePath, entry.bundleIdentifier, true, itemKey(entry) };
    // The first running item that shares the name or the bundle identifier is matched. Two pinned
    // entries with the same name each claim a separate running item, in list order.
    const auto match = std::find_if(running.begin(), running.end(), [&](const AppInfo &info) {
        return info.name == entry.name || (info.bundleIdentifier && *info.bundleIdentifier == entry.bundleIdentifier);
    });
    if (match == running.end())
        return AppInfo { entry.name, icon, entry.filePath, entry.bundleIdentifier, false, itemKey(entry) };
    // The running application shows in the entry's row, which stays the entry's.
    const AppInfo claimed = *match;
    // Erasing the item keeps it out of the running part of the dock and stops a later entry from
    // claiming it again.
    running.erase(match);
    // Name, path and identifier come from the running application, while the icon and key come
    // from the entry.
    return AppInfo { claimed.name, icon, claimed.filePath, claimed.bundleIdentifier, false, itemKey(entry) };
}

QList<AppInfo> appsToShowInDock(const DockSources &sources, DockItemIcons icons)
{
    const bool persistentAfterOpen = Setting(Keys::customDockShowPersistentAppsAfterOpen, sources.defaults).value();
    const bool onlyPersistent = Setting(Keys::customDockOnlyShowPersistentApps, sources.defaults).value();

    QList<AppInfo> running = runningAppInfos(sources);
    QList<AppInfo> pinned;
    for (const MyIncludedApps &entry : sources.included.includedApps()) {
        if (auto info = appInfoForIncludedApp(
                entry, sources.excluded, running, icons == DockItemIcons::LookedUp ? &sources.icons : nullptr))
            pinned << *info;
    }

    // When the pinned items are A and B and C is running: only-persistent gives A, B; after-open
    // gives C, A, B; otherwise A, B, C. Only-persistent wins when both settings are on.
    if (onlyPersistent)
        return pinned;
    if (persistentAfterOpen)
        return running + pinned;
    return pinned + running;
}

QList<AppInfo> runningAppInfos(const DockSources &sources)
{
    QList<AppInfo> infos;
    for (const RunningApplication &app : sources.workspace.runningApplications()) {
        if (!isShownInDock(app))
            continue;
        if (auto info = appInfoForRunningApp(app, sources.excluded))
            infos << *info;
    }
    return infos;
}

std::optional<RunningApplication> runningAppMatchingAppInfo(const QList<RunningApplication> &apps,
                                                            const AppInfo &info)
{
    for (const RunningApplication &app : apps) {
        // This is an exact, case-sensitive match on the name, returning the first hit in the
        // list's order.
        if (app.localizedName && *app.localizedName == info.name)
            return app;
    }
    return std::nullopt;
}
