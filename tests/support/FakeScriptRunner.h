#pragma once

#include "platform/system/ScriptRunner.h"

#include <QStringList>

// Records the scripts it is asked to run instead of running them.
class FakeScriptRunner : public ScriptRunner {
public:
    QStringList scripts;

    void runOsascript(const QString &script) override { scripts << script; }
};
