/*
 * Builds the service bundles that dock views take. Both bundles share the settings, scheduler,
 * workspace, item stores and icon cache. shared() adds item opening, sounds, the floating overlay
 * and badge counts for the running dock. forRendering() leaves those unset and switches off
 * animation and live updates.
 */
#include "dock/DockViewServices.h"

#include "dock/FloatingOverlayManager.h"
#include "items/AppIconCache.h"
#include "items/DockBadge.h"
#include "items/DockItemActions.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"

namespace {

// The program's settings, applications and item stores.
DockViewServices programSources()
{
    DockViewServices services;
    services.defaults = &Platform::defaults();
    services.scheduler = &Platform::scheduler();
    services.workspace = &Platform::workspace();
    services.included = &IncludedAppsManager::shared();
    services.excluded = &ExcludedAppsManager::shared();
    services.folders = &FolderManager::shared();
    services.icons = &AppIconCache::shared();
    return services;
}

} // namespace

DockViewServices DockViewServices::shared()
{
    DockViewServices services = programSources();
    services.openItem = [](const AppInfo &item) { openDockItem(item); };
    services.sounds = &Platform::soundPlayer();
    services.overlay = &FloatingOverlayManager::shared();
    services.badgeCount = [](const QString &path) { return dockBadgeCount(path); };
    return services;
}

DockViewServices DockViewServices::forRendering()
{
    DockViewServices services = programSources();
    // With live off, views such as the analogue clock start no frame timer, so a rendered view
    // stays still.
    services.animated = false;
    services.live = false;
    return services;
}
