/*
 * Builds a DockContent from the dock's sources and the folder manager, and hooks a callback to
 * every change that could alter it. of records, for each item the dock shows, whether it is a
 * spacer, along with the folder and pinned counts. watch connects the callback to the workspace's
 * application changes, two settings and the change signals of the included, excluded and folder
 * stores. current and watchCurrent do the same with the shared instances.
 */
#include "dock/geometry/DockContent.h"

#include "items/DockApplications.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Workspace.h"
#include "platform/settings/UserDefaults.h"

DockContent DockContent::of(const DockSources &sources, const FolderManager &folders)
{
    DockContent content;
    const QList<AppInfo> items = appsToShowInDock(sources, DockItemIcons::LeftOut);
    content.itemIsSpacer.reserve(items.size());
    for (const AppInfo &item : items)
        content.itemIsSpacer.append(item.isSpacer);
    content.folderCount = folders.folders().size();
    // Counts every included app, whether or not it is running.
    content.pinnedCount = sources.included.includedApps().size();
    return content;
}

DockContent DockContent::current()
{
    return of(DockSources::shared(), FolderManager::shared());
}

void DockContent::watch(
    const DockSources &sources, FolderManager &folders, QObject *context, const std::function<void()> &changed)
{
    // Passing `context` ties each connection's lifetime to that object, so Qt drops it when the
    // context is destroyed.
    QObject::connect(&sources.workspace, &Workspace::applicationsChanged, context, changed);
    // These two settings change which applications the dock lists, so they need the same callback.
    for (const SettingKey<bool> &key : {Keys::customDockShowPersistentAppsAfterOpen, Keys::customDockOnlyShowPersistentApps})
        Setting(key, sources.defaults).onChanged(context, changed);
    // Viewing all three through ItemStore lets a single connect call serve each store's change
    // signal.
    for (ItemStore *store : std::initializer_list<ItemStore *> { &sources.included, &sources.excluded, &folders })
        QObject::connect(store, &ItemStore::changed, context, changed);
}

void DockContent::watchCurrent(QObject *context, const std::function<void()> &changed)
{
    watch(DockSources::shared(), FolderManager::shared(), context, changed);
}
