#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;
class WindowPictures;

// How the program talks to the window system, settled before the application
// object opens its connection (platform/session/SessionChoice.h chooses the
// platform), and how its widgets' frames reach the screen.
namespace WindowSystem {

// Whether the desktop session is a Wayland compositor's, whose X server,
// where it runs one, is Xwayland.
bool waylandSession();

// Qt's X11 plugin hands a repaint to the server in shared memory or sends it
// on the connection, and reads the choice once, as the application opens its
// connection, for every window of the process. In shared memory each repaint
// costs a round trip before the next may start, which wakes the program
// twice more, where a small part sent on the connection needs none. Qt's
// shared memory is turned off for that moment and taken back after, so that
// the programs the program starts use it as they would: frames of a whole
// window go through shared memory of the program's own (see present()). A
// value the user set for Qt is kept.
void prepare();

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
void markChanged(QWidget *widget, const QRect &changed = QRect());

// Shows `changed` of `widget` (all of it where null) anew, for a widget that
// changes by itself, frame after frame: repainted and put on screen now
// through `pictures` where it can (see repaintDirectly()), else with Qt's next
// repaint. Null `pictures` takes Qt's way alone.
void present(WindowPictures *pictures, QWidget *widget, const QRect &changed = QRect());

// Repaints `changed` of `widget` (all of it where null) now, as Qt would: in
// Qt's own picture of the window, which stays whole for Qt's later flushes,
// the widgets under and over it included; and puts that part straight on
// screen through `pictures`, at less cost than Qt's flush. False where this
// cannot be (a window not on screen, or not the size Qt painted last, a
// picture the window does not take as it is): Qt's next repaint must then
// show it.
bool repaintDirectly(WindowPictures &pictures, QWidget *widget, const QRect &changed = QRect());

} // namespace WindowSystem
