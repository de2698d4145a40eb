#pragma once

#include "platform/system/ScriptRunner.h"

#include <QList>

// Records the commands it is asked to run instead of running them.
class FakeScriptRunner : public ScriptRunner {
public:
    QList<ScriptCommand> commands;

    void run(const ScriptCommand &command) override { commands << command; }
};
