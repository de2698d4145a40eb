/*
 * Assembles the running program's ContentServices. The stores are kept only as addresses and the
 * choosers and callbacks as lambdas, so every object passed in must outlive the services and any
 * copy of them.
 */
#include "custom_contents/ContentServices.h"

#include "custom_contents/DockComponent.h"
#include "custom_settings/NotificationSettings.h"
#include "custom_settings/TimeSettings.h"
#include "custom_settings/TrashSettings.h"
#include "items/IncludedAppsManager.h"
#include "items/NativeDockImport.h"
#include "kit/pages/PaneServices.h"

ContentServices ContentServices::program(const PaneServices &panes, Workspace &workspace, IncludedAppsManager &included,
    ExcludedAppsManager &excluded, FolderManager &folders, PopoverState &folderPopover)
{
    ContentServices services;
    services.panes = panes;
    services.included = &included;
    services.excluded = &excluded;
    services.folders = &folders;
    services.folderPopover = &folderPopover;
    services.choosers = ContentChoosers::desktop(workspace);
    services.predefinedFolders = [] { return PredefinedFolder::standard(); };
    // The included store is captured by reference and the shell pointer by value, both taken now
    // and used at each import.
    services.importPinnedApps = [&included, shell = panes.shell] { importPinnedAppsFromNativeDock(included, *shell); };
    services.componentPage = componentPages(panes);
    return services;
}

std::function<QWidget *(int componentIndex)> ContentServices::componentPages(const PaneServices &panes)
{
    // The panes are captured by value, so each later call builds a new page on the same services.
    // Launchpad, Folders and any other index return nullptr.
    return [panes](int componentIndex) -> QWidget * {
        switch (componentIndex) {
        case DockComponent::TimeAndDate:
            return new TimeSettings(panes);
        case DockComponent::TrashCan:
            return new TrashSettings(panes);
        case DockComponent::Notifications:
            return new NotificationSettings(panes);
        default:
            return nullptr;
        }
    };
}
