/*
 * Gives the desktop's runner, which starts the configured program detached with the script passed
 * after -e; nothing about the run is read back.
 */
#include "platform/system/ScriptRunner.h"

#include <QProcess>

std::unique_ptr<ScriptRunner> ScriptRunner::createDesktop()
{
    return std::make_unique<DetachedScriptRunner>();
}

DetachedScriptRunner::DetachedScriptRunner(QString program)
    : m_program(std::move(program))
{
}

void DetachedScriptRunner::runOsascript(const QString &script)
{
    QProcess::startDetached(m_program, {QStringLiteral("-e"), script});
}
