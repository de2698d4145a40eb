/*
 * A single process-wide runner, made on first use, passes each script to m_program as "-e
 * <script>" in a detached process and does not wait for it.
 */
#include "platform/ScriptRunner.h"

#include <QProcess>

ScriptRunner &ScriptRunner::system()
{
    static DetachedScriptRunner runner;
    return runner;
}

DetachedScriptRunner::DetachedScriptRunner(QString program)
    : m_program(std::move(program))
{
}

void DetachedScriptRunner::runOsascript(const QString &script)
{
    QProcess::startDetached(m_program, {QStringLiteral("-e"), script});
}
