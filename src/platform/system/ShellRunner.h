#pragma once

#include <QString>

#include <chrono>
#include <memory>

// What one shell run printed, standard output and error joined, and how it ended.
struct ShellResult {
    // Decoded as UTF-8; empty when the bytes are not valid UTF-8.
    QString output;
    // The shell's exit status; -1 when it could not start, crashed or was ended
    // for running too long.
    int exitStatus = -1;

    bool succeeded() const { return exitStatus == 0; }
};

// Runs one line of shell text. Callable from any thread; blocks the caller
// until the shell and whatever it started have closed their output, or until
// the timeout, when the whole run is ended.
class ShellRunner {
public:
    virtual ~ShellRunner() = default;

    virtual ShellResult runShellCommand(const QString &command, std::chrono::milliseconds timeout) = 0;

    // `/bin/zsh -c` with the project's stand-in tools first on its PATH.
    static std::unique_ptr<ShellRunner> createDesktop();
    // The private folder of those tools, beside the running executable's own
    // folder as the build and every installation lay them out.
    static QString standInToolsFolder();
};
