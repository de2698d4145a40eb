#pragma once

#include "platform/system/ScriptCommand.h"

#include <memory>

// Carries out the quick actions' fixed scripts.
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;

    // Starts what the command asks for and returns at once: nothing is waited
    // for or read back, and a command with no means here does nothing.
    virtual void run(const ScriptCommand &command) = 0;

    // The desktop's (DesktopScriptRunner).
    static std::unique_ptr<ScriptRunner> createDesktop();
};
