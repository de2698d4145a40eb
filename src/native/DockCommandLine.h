#pragma once

#include "native/DockTempSettings.h"

#include <QString>

#include <chrono>

// The shell text that reads and writes the system Dock's preferences.
namespace DockCommandLine {

using namespace std::chrono_literals;
// A run that takes longer than this is ended.
constexpr std::chrono::milliseconds readTimeout = 5s;
constexpr std::chrono::milliseconds writeTimeout = 30s;

// "defaults read com.apple.dock <key>".
QString readCommand(const QString &key);

// One line writing every edited preference, each part ended by ";" so a
// failing part stops nothing, then "killall Dock".
QString applyCommand(const DockTempSettings &settings);

// Deletes the seventeen edited preferences, one per line, then restarts the Dock.
QString resetCommand();

// `text` as one zsh word that stands for itself: bare when it is plain, else
// in single quotes. NUL characters, which no argument can hold, are dropped.
QString shellQuoted(QString text);

} // namespace DockCommandLine
