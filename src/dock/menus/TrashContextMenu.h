#pragma once

#include "dock/menus/DockMenuEntry.h"

#include <functional>

class UserDefaults;

// The trash can's menu: "Remove Trash Can from Dock" turns "CustomDockShowTrash"
// off, "Empty Trash" runs `emptyTrash`.
DockMenuEntries trashContextMenu(UserDefaults &defaults, std::function<void()> emptyTrash);

void removeTrashFromDock(UserDefaults &defaults);
