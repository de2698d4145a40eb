#pragma once

#include "platform/xdg/InstalledApplication.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class Workspace;

// The system's choosers that the contents pages open: they stand between the
// pages and the user, so tests script them.
struct ContentChoosers {
    // Modal: the application picked in "Select an Application".
    std::function<std::optional<InstalledApplication>(QWidget *parent)> application;
    // Modal: the folder picked, prompt "Select Folder".
    std::function<std::optional<QString>(QWidget *parent)> folder;
    // Opens a chooser of .png and .icns files and returns at once; `chosen`
    // runs with the file when the user picks one, and never after `parent`
    // is gone.
    std::function<void(QWidget *parent, std::function<void(const QString &path)> chosen)> iconFile;

    // The desktop's: the installed applications of `workspace`, file dialogs.
    static ContentChoosers desktop(Workspace &workspace);
};
