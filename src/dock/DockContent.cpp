/*
 * Collects the dock's items in order, marking each one whose name is exactly "Spacer", together
 * with the counts of folders and pinned applications from the program's shared stores.
 */
#include "dock/DockContent.h"

#include "items/DockApplications.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"

DockContent DockContent::current()
{
    DockContent content;
    const QList<AppInfo> items = appsToShowInDock(DockSources::shared(), DockItemIcons::LeftOut);
    content.itemIsSpacer.reserve(items.size());
    for (const AppInfo &item : items)
        content.itemIsSpacer.append(item.name == QLatin1String("Spacer"));
    content.folderCount = FolderManager::shared().folders().size();
    content.pinnedCount = IncludedAppsManager::shared().includedApps().size();
    return content;
}
