#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// How the program talks to the window system, settled before the application
// object opens its connection, and how its widgets' frames reach the screen.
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

// Whether the desktop session is a Wayland compositor's, whose X server,
// where it runs one, is Xwayland.
bool waylandSession();
// Reads the arguments and the environment, before the application is made.
SessionChoice chooseSession(int argc, char *argv[]);
// Points Qt at the platform chosen, for the application alone: the programs
// the program starts choose their own as they would.
void applySession(const SessionChoice &choice);

// The dock repaints small areas many times a second (hover effects, the
// analogue clock's second hand). Handed over in shared memory, each repaint
// ends with a round trip to the X server before the next may start; sent on
// the connection it needs none. Qt's X11 plugin reads the choice once, as the
// application opens its connection, for every window of the process: it is
// made for that moment and taken back after, so that the programs the
// program starts use shared memory as they would. A value the user set for Qt
// is kept.
void prepare();

// Shows `changed` of `widget` (all of it where null) anew, with Qt's next
// repaint. Sent without shared memory (see prepare()), a part of a window
// smaller than the whole is first copied into a buffer, which Qt keeps at the
// largest such copy's size for as long as the window stands; the whole window
// is sent from its picture as it is. A widget over most of its window shown
// anew whole, a backdrop or a layer over the window, marks the whole window.
void present(QWidget *widget, const QRect &changed = QRect());

} // namespace WindowSystem
