#pragma once

#include <QString>
#include <QStringList>

// What one of the fixed scripts of the quick actions asks of an application,
// in terms the desktop carries out with its own means.
struct ScriptCommand {
    enum class Kind {
        // A new window: the entry's "new-window" action, else the application started again.
        NewWindow,
        // The first of `desktopActions` the application's desktop entry has.
        DesktopAction,
        // The media player's play/pause, next and previous.
        PlayPause,
        NextTrack,
        PreviousTrack,
        // The terminal opened in the file manager's current folder.
        OpenCurrentDirectory,
    };

    Kind kind = Kind::NewWindow;
    // The application, by the name the dock shows for it.
    QString application;
    // Desktop-entry action ids, the most fitting first.
    QStringList desktopActions;

    bool operator==(const ScriptCommand &) const = default;
};
