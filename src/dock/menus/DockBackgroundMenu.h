#pragma once

#include "dock/menus/DockMenuEntry.h"

#include <functional>

// The dock background's menu: "Preferences..." opens the main window, "Quit"
// ends the program.
DockMenuEntries dockBackgroundMenu(std::function<void()> openAppWindow, std::function<void()> terminateApp);
