#pragma once

#include "platform/desktopdock/DesktopDock.h"

#include <memory>

class SessionBus;

// The desktop dock of `session`: the one running in it, else the one the
// desktop has set up (Plank configured, Dash to Dock enabled); nothing when
// there is neither. Called once, by a tool's main().
std::unique_ptr<DesktopDock> chooseDesktopDock(const SessionBus &session);
