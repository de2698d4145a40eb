/*
 * Makes one instance on first use and never deletes it.
 */
#include "kit/popovers/ComponentSheetPopoverManager.h"

ComponentSheetPopoverManager &ComponentSheetPopoverManager::shared()
{
    static auto *instance = new ComponentSheetPopoverManager;
    return *instance;
}
