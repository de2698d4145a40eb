#pragma once

#include "platform/system/ShellRunner.h"

#include <QList>
#include <QMutex>
#include <QStringList>

#include <functional>

// A shell that records each command and answers with what the test's handler
// returns (by default no output and exit status 0). Safe to use from any thread.
class FakeShellRunner : public ShellRunner {
public:
    using Handler = std::function<ShellResult(const QString &command)>;

    void setHandler(Handler handler);
    ShellResult runShellCommand(const QString &command, std::chrono::milliseconds timeout) override;

    QStringList commands() const;
    QList<std::chrono::milliseconds> timeouts() const;
    void clear();

private:
    mutable QMutex m_mutex;
    Handler m_handler;
    QStringList m_commands;
    QList<std::chrono::milliseconds> m_timeouts;
};
