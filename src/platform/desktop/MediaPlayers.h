#pragma once

#include <QStringList>

// The media players running on the desktop.
class MediaPlayers {
public:
    enum class Command { PlayPause, Next, Previous };

    virtual ~MediaPlayers() = default;

    // Sends `command` to the player of the application known by any of
    // `names` (its name, its desktop-file id) without waiting for it; false
    // when no such player runs.
    virtual bool send(Command command, const QStringList &names) = 0;
};
