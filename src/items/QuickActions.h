#pragma once

#include "platform/system/ScriptCommand.h"

#include <QList>
#include <QString>

class ScriptRunner;
class Workspace;

// One entry of an application icon's quick actions: a fixed script to run, or
// a folder to open.
struct QuickAction {
    QString title;
    // What the script asks of the application; unused for an action that opens `filePath`.
    ScriptCommand command;
    // A folder shown in the file manager; a leading "~" is the home folder.
    QString filePath;

    bool operator==(const QuickAction &) const = default;
};

// What quick actions run with.
struct QuickActionServices {
    ScriptRunner &scripts;
    Workspace &workspace;
};

// The quick actions of the application named `appName`, in menu order: a new
// window first, then the entries of well-known applications.
QList<QuickAction> quickActions(const QString &appName);

// Runs the action's script in the background, or opens its folder.
void performQuickAction(const QuickAction &action, const QuickActionServices &services);

// Shows the folder or file at `path` ("~" is the home folder) in the file manager.
void openFileURL(const QString &path, Workspace &workspace);
