#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// How the program talks to the window system, settled before the application
// object opens its connection (platform/session/SessionChoice.h chooses the
// platform), and how its widgets' frames reach the screen.
namespace WindowSystem {

// Whether the desktop session is a Wayland compositor's, whose X server,
// where it runs one, is Xwayland.
bool waylandSession();

// How the windows of the process mostly change.
enum class Frames {
    // In small parts, many times a second: the dock's hover effects, the
    // analogue clock's second hand.
    parts,
    // Whole, a few megabytes a frame: the onboarding's backdrop.
    whole,
};

// Qt's X11 plugin hands a repaint to the server in shared memory or sends it
// on the connection, and reads the choice once, as the application opens its
// connection, for every window of the process. In shared memory each repaint
// costs a round trip before the next may start, which wakes the program
// twice more, where a small part sent on the connection needs none; a whole
// window sent on the connection stops the program every few hundred
// kilobytes until the server has read them. Shared memory is turned off for
// small parts only: for that moment, and taken back after, so that the
// programs the program starts use it as they would. A value the user set for
// Qt is kept.
void prepare(Frames frames);

// Sets the environment variable `name` for the application about to be
// made, which reads it, and takes it back as the application is made, so
// that the programs it starts never see it.
void setForApplication(const char *name, const QByteArray &value);

// Shows `changed` of `widget` (all of it where null) anew, with Qt's next
// repaint. Sent without shared memory (see prepare()), a part of a window
// smaller than the whole is first copied into a buffer, which Qt keeps at the
// largest such copy's size for as long as the window stands; the whole window
// is sent from its picture as it is. A widget over most of its window shown
// anew whole, a backdrop or a layer over the window, marks the whole window.
void present(QWidget *widget, const QRect &changed = QRect());

} // namespace WindowSystem
