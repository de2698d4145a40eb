#pragma once

#include <QString>
#include <memory>

// Runs AppleScript text through the osascript tool.
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;

    // Starts the tool with "-e" and the script and returns at once: nothing is
    // waited for or read back, and a tool that cannot start is ignored.
    virtual void runOsascript(const QString &script) = 0;

    static std::unique_ptr<ScriptRunner> createDesktop();
};

// The runner that starts a program as a detached process, so no child is
// left to reap.
class DetachedScriptRunner : public ScriptRunner {
public:
    explicit DetachedScriptRunner(QString program = QStringLiteral("/usr/bin/osascript"));

    void runOsascript(const QString &script) override;

private:
    QString m_program;
};
