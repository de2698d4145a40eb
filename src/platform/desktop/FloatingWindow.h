#pragma once

#include <QRectF>

#include <optional>

class QWidget;

// A strip along one edge of a display that other windows are kept out of.
struct ReservedStrip {
    enum class Edge { Top, Bottom, Left, Right };
    Edge edge = Edge::Bottom;
    // In Qt's global coordinates; the strip touches its display's `edge`.
    QRectF area;

    bool operator==(const ReservedStrip &other) const = default;
};

// Windows that float above all others, like the dock: never focused, never in
// a taskbar or pager, on every desktop.
namespace FloatingWindow {

// Sets the window flags; call before the window is first shown.
void prepare(QWidget *window);
// Asks the window manager to keep the window on every desktop and out of
// taskbars and pagers; call once the window is shown.
void placeOnEveryDesktop(QWidget *window);
// Asks the window manager to keep other windows, maximised ones included,
// out of `strip` while the window is shown; none gives the strip back. A strip
// along an edge another display meets is left to the caller to keep clear.
void reserveStrip(QWidget *window, const std::optional<ReservedStrip> &strip);
// Whether a compositing manager draws translucent windows; without one a
// translucent window is drawn on black and needs a shape mask.
bool compositing();

} // namespace FloatingWindow
