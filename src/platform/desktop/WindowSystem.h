#pragma once

#include <QRect>

#include <functional>
#include <optional>

class QImage;
class QPainter;
class QWidget;

// How the program talks to the window system, settled before the application
// object opens its connection, and how its widgets' frames reach the screen.
namespace WindowSystem {

// The dock repaints small areas many times a second (hover effects, the
// analogue clock's second hand). Handed over in shared memory, each repaint
// ends with a round trip to the X server before the next may start; sent on
// the connection it needs none. Qt's X11 plugin reads the choice once, as the
// application opens its connection, for every window of the process: it is
// made for that moment and taken back after, so that the programs the
// program starts use shared memory as they would. A value the user set for Qt
// is kept.
void prepare();

// Frames go straight to the window where the window system lets them, past
// Qt's own picture of the window; or only through Qt's repaints, the
// reference that direct frames show alike. VANTREL_FRAMES=qt in the
// environment takes Qt's path for the whole run.
enum class FramePath { direct, qt };
FramePath framePath();
void setFramePath(FramePath path);

// Marks `widget` for Qt's next repaint, and with it the rest of its window.
// Sent without shared memory (see prepare()), a repaint of less than the
// whole window is first copied into a buffer, which Qt keeps at the largest
// such copy's size for as long as the window stands; the whole window is sent
// from its picture as it is. A widget that repaints nearly all of its window,
// frame after frame, marks the rest of the window with it.
void updateWithWindow(QWidget *widget);

// Shows `changed` of `widget` (all of it where null) anew: repainted and put
// on screen now where frames go direct, else left to Qt's next repaint.
void present(QWidget *widget, const QRect &changed = QRect());

// Repaints `widget`'s area of its window now, as Qt would (the widgets under
// and over it included), and puts that area straight on screen: one request
// to the X server, where Qt's flush sends five. Qt's own picture of the window
// is kept current. False, with nothing done, where this cannot be (another
// window system, a window not on screen, frames through Qt): the caller then
// updates as usual.
// `changed`, in the widget's coordinates, narrows it to that part of the widget.
bool repaintDirectly(QWidget *widget, const QRect &changed = QRect());

// What the window's picture holds in `widget`'s area as `painter`, painting
// the widget, starts: what the widgets beneath painted there, the widget's
// size in device pixels. None where the painter does not paint straight into
// the window's picture at whole device pixels, or where frames go through Qt.
std::optional<QImage> paintedBeneath(const QPainter &painter, const QWidget *widget);

// The picture `painter` paints into, for a widget that writes its pixels
// there as they are: raster painting on 32-bit pixels of a ratio of one,
// moved by whole pixels, not scaled, opaque, not shared. Null elsewhere and
// where frames go through Qt, which then paint through the painter.
QImage *pixelsInPlace(QPainter &painter);

// As repaintDirectly(), for a widget that paints every pixel of `changed`
// itself, what lies beneath included: `paint` paints it into the window's
// picture, in the widget's coordinates and clipped to `changed`, and no other
// widget is repainted. False, with nothing done, also where anything else
// draws over that part (a graphics effect, a widget stacked above it).
bool paintDirectly(QWidget *widget, const QRect &changed, const std::function<void(QPainter &)> &paint);

} // namespace WindowSystem
