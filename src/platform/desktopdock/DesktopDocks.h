#pragma once

#include "platform/desktopdock/DesktopDock.h"

#include <memory>
#include <string>
#include <vector>

class SessionBus;

// The desktop dock of `session`: of the docks set up in it (Plank
// configured, Dash to Dock enabled), the first that runs there, else the
// first; nothing when there is none. Called once, by a tool's main().
std::unique_ptr<DesktopDock> chooseDesktopDock(const SessionBus &session);

// The files, beyond the desktop's settings store, whose change may change
// which dock that is.
std::vector<std::string> desktopDockChoiceFiles();
