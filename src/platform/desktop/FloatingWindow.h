#pragma once

#include <QRectF>

#include <memory>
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
// a taskbar or pager, on every desktop. What the window system is asked for
// them is one object per session, chosen where the program is put together;
// none() asks nothing, as on a platform without such requests.
class FloatingWindow {
public:
    virtual ~FloatingWindow() = default;

    // Gives `window` the kind and states the desktops' own docks have: a
    // dock, above other windows, on every desktop, out of taskbars and
    // pagers. Call before each show: the window manager reads them as it
    // takes the window on, and drops the states when the window is hidden.
    virtual void makeDock(QWidget *window) = 0;
    // Asks the window manager again, once the window is shown, to keep it on
    // every desktop, above, and out of taskbars and pagers.
    virtual void placeOnEveryDesktop(QWidget *window) = 0;
    // Asks the window manager to keep other windows, maximised ones included,
    // out of `strip` while the window is shown; none gives the strip back. A
    // strip along an edge another display meets is left to the caller to
    // keep clear.
    virtual void reserveStrip(QWidget *window, const std::optional<ReservedStrip> &strip) = 0;

    // Asks nothing, as a platform without such requests: a new one, and one shared by all.
    static std::unique_ptr<FloatingWindow> createNone();
    static FloatingWindow &none();

    // Sets the window flags; call before the window is first shown.
    static void prepare(QWidget *window);
    // Whether a compositing manager draws translucent windows; without one a
    // translucent window is drawn on black and needs a shape mask.
    static bool compositing();
};
