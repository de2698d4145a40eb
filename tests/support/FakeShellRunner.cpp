/*
 * Records each shell command and its timeout under a mutex, and answers through the test's
 * handler, or with empty output and status 0 when no handler is set.
 */
#include "support/FakeShellRunner.h"

void FakeShellRunner::setHandler(Handler handler)
{
    const QMutexLocker locker(&m_mutex);
    m_handler = std::move(handler);
}

ShellResult FakeShellRunner::runShellCommand(const QString &command, std::chrono::milliseconds timeout)
{
    Handler handler;
    {
        const QMutexLocker locker(&m_mutex);
        m_commands.append(command);
        m_timeouts.append(timeout);
        handler = m_handler;
    }
    // The handler runs outside the lock, so it can call the runner's own methods without
    // deadlocking.
    return handler ? handler(command) : ShellResult{QString(), 0};
}

QStringList FakeShellRunner::commands() const
{
    const QMutexLocker locker(&m_mutex);
    return m_commands;
}

QList<std::chrono::milliseconds> FakeShellRunner::timeouts() const
{
    const QMutexLocker locker(&m_mutex);
    return m_timeouts;
}

void FakeShellRunner::clear()
{
    const QMutexLocker locker(&m_mutex);
    m_commands.clear();
    m_timeouts.clear();
}
