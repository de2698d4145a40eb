#pragma once

#include <QList>
#include <QString>

class ScriptRunner;
class Workspace;

// One entry of an application icon's quick actions: a script to run, or a
// folder to open.
struct QuickAction {
    QString title;
    // AppleScript source; empty for an action that opens `filePath`.
    QString script;
    // A folder shown in the file manager; a leading "~" is the home folder.
    QString filePath;

    bool operator==(const QuickAction &) const = default;
};

// What quick actions run with. shared() is the program's own.
struct QuickActionServices {
    ScriptRunner &scripts;
    Workspace &workspace;

    static QuickActionServices shared();
};

// The quick actions of the application named `appName`, in menu order: a new
// window first, then the entries of well-known applications.
QList<QuickAction> quickActions(const QString &appName);

// Runs the action's script in the background, or opens its folder.
void performQuickAction(const QuickAction &action, const QuickActionServices &services = QuickActionServices::shared());

// The script that opens a new window of the named application.
QString newWindowScript(const QString &appName);
// The script that opens a private window of one of the known browsers; empty
// for any other name.
QString incognitoWindowScript(const QString &appName);
// The script that opens Finder's current folder in the named terminal; empty
// for any other name.
QString currentDirectoryScript(const QString &appName);

// `text` as the inside of an AppleScript string literal.
QString appleScriptStringContent(const QString &text);

// Starts `script` through osascript without waiting for it.
void runAppleScript(const QString &script, ScriptRunner &runner);
// Shows the folder or file at `path` ("~" is the home folder) in the file manager.
void openFileURL(const QString &path, Workspace &workspace);
