#pragma once

#include "platform/desktop/BlurBehind.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/desktop/ModifierKeys.h"
#include "platform/desktop/PointerDevice.h"
#include "platform/desktop/WindowList.h"
#include "platform/desktop/Workspace.h"
#include "platform/session/WindowSystemBackends.h"

// The window system's backends of the session the test runs in, as the
// program chooses them, made once the application is there and kept for the
// rest of the run.
inline WindowSystemBackends &sessionBackends()
{
    static WindowSystemBackends backends = WindowSystemBackends::forSession();
    return backends;
}
