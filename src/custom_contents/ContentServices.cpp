#include "custom_contents/ContentServices.h"

#include "custom_contents/DockComponent.h"
#include "custom_settings/NotificationSettings.h"
#include "custom_settings/TimeSettings.h"
#include "custom_settings/TrashSettings.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "items/NativeDockImport.h"
#include "kit/popovers/ComponentSheetPopoverManager.h"
#include "kit/popovers/FolderSheetPopoverManager.h"
#include "kit/popovers/PopoverManager.h"
#include "platform/Platform.h"

ContentServices ContentServices::program(Workspace &workspace, IncludedAppsManager &included,
                                         ExcludedAppsManager &excluded, FolderManager &folders)
{
    ContentServices services;
    services.defaults = &Platform::defaults();
    services.scheduler = &Platform::scheduler();
    services.included = &included;
    services.excluded = &excluded;
    services.folders = &folders;
    services.beep = &Platform::beep();
    services.popover = &PopoverManager::shared();
    services.componentPopover = &ComponentSheetPopoverManager::shared();
    services.folderPopover = &FolderSheetPopoverManager::shared();
    services.choosers = ContentChoosers::desktop(workspace);
    services.predefinedFolders = [] { return PredefinedFolder::standard(); };
    services.importPinnedApps = [&included] { importPinnedAppsFromNativeDock(included, Platform::shellRunner()); };
    services.componentPage = &createComponentPage;
    return services;
}

QWidget *ContentServices::createComponentPage(int componentIndex)
{
    switch (componentIndex) {
    case DockComponent::TimeAndDate:
        return new TimeSettings;
    case DockComponent::TrashCan:
        return new TrashSettings;
    case DockComponent::Notifications:
        return new NotificationSettings;
    default:
        return nullptr;
    }
}
