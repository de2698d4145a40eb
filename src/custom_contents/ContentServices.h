#pragma once

#include "custom_contents/ContentChoosers.h"
#include "custom_contents/PredefinedFolder.h"
#include "kit/pages/PaneServices.h"

#include <functional>

class ExcludedAppsManager;
class FolderManager;
class IncludedAppsManager;
class PopoverState;
class Workspace;
class QWidget;

// What the contents pages and their sheets use of the program. program() is
// the running program's; tests build their own.
struct ContentServices {
    // The settings, time and beep, the main window's popover (which shows
    // the "Add Dock Content" menu) and the components sheet's.
    PaneServices panes;
    IncludedAppsManager *included = nullptr;
    ExcludedAppsManager *excluded = nullptr;
    FolderManager *folders = nullptr;
    // The popover layer of the add-folder sheet.
    PopoverState *folderPopover = nullptr;
    ContentChoosers choosers;
    std::function<QList<PredefinedFolder>()> predefinedFolders;
    // "Add All Pinned Apps from Native Dock".
    std::function<void()> importPinnedApps;
    // The settings page a component embeds under its switch (the clock,
    // trash and badge pages); none gives an empty slot.
    std::function<QWidget *(int componentIndex)> componentPage;

    // The running program's: the panes' services, its workspace, pinned items,
    // hidden apps and folders, and the add-folder sheet's popover.
    static ContentServices program(const PaneServices &panes, Workspace &workspace, IncludedAppsManager &included,
        ExcludedAppsManager &excluded, FolderManager &folders, PopoverState &folderPopover);
    // The clock, trash and badge pages of the custom pane, by component index, on `panes`.
    static std::function<QWidget *(int componentIndex)> componentPages(const PaneServices &panes);
};
