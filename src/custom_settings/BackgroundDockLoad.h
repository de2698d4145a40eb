#pragma once

#include "native/DockTempSettings.h"

#include <functional>

class QObject;
class ShellRunner;

// Reads the native Dock's preferences as loadDockSettings does, but on the
// thread pool, so that the program's windows, the dock among them, keep
// drawing through the shell runs. `loaded` gets the value later on the GUI
// thread, unless `context` is gone by then. `runner` must outlive the read.
void loadDockSettingsInBackground(
    ShellRunner &runner, QObject *context, std::function<void(const DockTempSettings &settings)> loaded);
