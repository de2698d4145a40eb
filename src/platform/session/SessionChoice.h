#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace WindowSystem {

// The platform Qt runs the program on, and what the user is told of it.
struct SessionChoice {
    // Qt's platform plugin: the one the user named (-platform,
    // QT_QPA_PLATFORM), else xcb, through Xwayland in a Wayland session: the
    // dock is a dock by its X11 window type, which no Wayland protocol every
    // desktop offers gives a window.
    QByteArray platform;
    // The user named no platform: xcb is the program's own choice.
    bool chosen = false;
    // What keeps the program from starting, in a line: the application
    // would open an X display (Qt's xcb platform) and none answers. Qt ends
    // a process whose display it cannot open with an abort.
    std::optional<QString> missing;
    // What the dock cannot do on the platform the user named, in a line.
    std::optional<QString> limits;
};

// Reads the arguments and the environment, before the application is made.
SessionChoice chooseSession(int argc, char *argv[]);
// Points Qt at the platform chosen, for the application alone: the programs
// the program starts choose their own as they would.
void applySession(const SessionChoice &choice);

} // namespace WindowSystem
