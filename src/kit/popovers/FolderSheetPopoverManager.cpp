/*
 * Hands out one process-wide popover state, created on first call and never deleted.
 */
#include "kit/popovers/FolderSheetPopoverManager.h"

FolderSheetPopoverManager &FolderSheetPopoverManager::shared()
{
    static auto *instance = new FolderSheetPopoverManager;
    return *instance;
}
