#include "dock/DockViewServices.h"

#include "dock/FloatingOverlayManager.h"
#include "items/DockBadge.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"

DockViewServices DockViewServices::shared()
{
    DockViewServices services;
    services.defaults = &Platform::defaults();
    services.scheduler = &Platform::scheduler();
    services.workspace = &Platform::workspace();
    services.sounds = &SoundPlayer::system();
    services.overlay = &FloatingOverlayManager::shared();
    services.badgeCount = [](const QString &path) { return dockBadgeCount(path); };
    return services;
}

DockViewServices DockViewServices::forRendering()
{
    DockViewServices services;
    services.defaults = &Platform::defaults();
    services.scheduler = &Platform::scheduler();
    services.workspace = &Platform::workspace();
    services.animated = false;
    services.live = false;
    return services;
}
