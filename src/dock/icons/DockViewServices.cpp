#include "dock/icons/DockViewServices.h"

#include "dock/overlay/FloatingOverlayManager.h"
#include "items/AppIconCache.h"
#include "items/DockBadge.h"
#include "items/DockItemActions.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "platform/Platform.h"
#include "platform/sound/SoundPlayer.h"

DockViewServices DockViewServices::shared()
{
    DockViewServices services;
    services.defaults = &Platform::defaults();
    services.scheduler = &Platform::scheduler();
    services.workspace = &Platform::workspace();
    services.included = &IncludedAppsManager::shared();
    services.excluded = &ExcludedAppsManager::shared();
    services.folders = &FolderManager::shared();
    services.icons = &AppIconCache::shared();
    services.openItem = [](const AppInfo &item) { openDockItem(item); };
    services.sounds = &Platform::soundPlayer();
    services.overlay = &FloatingOverlayManager::shared();
    services.badgeCount = [](const QString &path) { return dockBadgeCount(path); };
    services.badgeCountSettled = [](const QString &path) { return dockBadgeCountSettled(path); };
    return services;
}

DockSources DockViewServices::sources() const
{
    return DockSources{*workspace, *included, *excluded, *icons, *defaults};
}
