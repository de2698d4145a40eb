/*
 * Hands out one process-wide popover state, created on first call and never deleted.
 */
#include "kit/popovers/PopoverManager.h"

PopoverManager &PopoverManager::shared()
{
    static auto *instance = new PopoverManager;
    return *instance;
}
