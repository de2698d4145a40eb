/*
 * Keeps other applications' windows out of the screen strip reserved for the dock. reservedStrip
 * gives the strip on a display, with Top starting at the display's y and Bottom ending at y plus
 * height. frameOutsideStrip trims a window's frame so that it stops at the strip.
 * ReservedSpace::pushWindowsOutOfReservedSpace applies the trim to each listed window through the
 * window list. Between calls it keeps, by window number, each window's last known frame and the
 * frame it had before each requested move. That state lets a later call tell a refused move from a
 * window that settled at its own size.
 */
#include "dock/geometry/ReservedSpace.h"

#include "platform/desktop/WindowList.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool differs(double a, double b)
{
    // A half-point tolerance stops rounding of reported frames from counting as a change.
    return std::abs(a - b) > 0.5;
}

bool sizeDiffers(const QRectF &a, const QRectF &b)
{
    return differs(a.width(), b.width()) || differs(a.height(), b.height());
}

bool isSystemOwner(const QString &ownerName)
{
    const QString lower = ownerName.toLower();
    // Matching is case-insensitive and by substring, so any owner name containing one of these is
    // skipped.
    return lower.contains(QLatin1String("screensaver")) || lower.contains(QLatin1String("window server"))
        || lower.contains(QLatin1String("gnome-shell"));
}

// The display holding the window's centre, else the one it overlaps most.
const QRectF *displayOf(const QRectF &window, const QList<QRectF> &displays)
{
    // The first display holding the centre wins. Otherwise the largest overlap wins, and a window
    // overlapping no display gets nullptr, because an area of 0 never beats the starting 0.
    const QPointF centre = window.center();
    for (const QRectF &display : displays) {
        if (display.contains(centre))
            return &display;
    }
    const QRectF *best = nullptr;
    double bestArea = 0.0;
    for (const QRectF &display : displays) {
        const QRectF overlap = display.intersected(window);
        const double area = overlap.width() * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = &display;
        }
    }
    return best;
}

// The edge a dock position names.
std::optional<ReservedStrip::Edge> stripEdge(const DockPosition &position)
{
    using Edge = DockPosition::Edge;
    const std::optional<Edge> edge = position.namedEdge();
    // A position naming no edge reserves no strip and moves no window.
    if (!edge)
        return std::nullopt;
    switch (*edge) {
    case Edge::Top:
        return ReservedStrip::Edge::Top;
    case Edge::Bottom:
        return ReservedStrip::Edge::Bottom;
    case Edge::Left:
        return ReservedStrip::Edge::Left;
    case Edge::Right:
        return ReservedStrip::Edge::Right;
    }
    return std::nullopt;
}

} // namespace

std::optional<ReservedStrip> reservedStrip(const QRectF &display, double thickness, const DockPosition &position)
{
    const std::optional<ReservedStrip::Edge> edge = stripEdge(position);
    if (!edge)
        return std::nullopt;
    const bool across = *edge == ReservedStrip::Edge::Top || *edge == ReservedStrip::Edge::Bottom;
    // A NaN or infinite thickness reserves nothing, and a thickness deeper than the display is cut
    // to the display.
    const double t
        = std::clamp(std::isfinite(thickness) ? thickness : 0.0, 0.0, across ? display.height() : display.width());
    switch (*edge) {
    case ReservedStrip::Edge::Top:
        return ReservedStrip { *edge, QRectF(display.x(), display.y(), display.width(), t) };
    case ReservedStrip::Edge::Bottom:
        return ReservedStrip { *edge, QRectF(display.x(), display.bottom() - t, display.width(), t) };
    case ReservedStrip::Edge::Left:
        return ReservedStrip { *edge, QRectF(display.x(), display.y(), t, display.height()) };
    case ReservedStrip::Edge::Right:
        return ReservedStrip { *edge, QRectF(display.right() - t, display.y(), t, display.height()) };
    }
    return std::nullopt;
}

QRectF frameOutsideStrip(const QRectF &window, const QRectF &display, double t, const DockPosition &position)
{
    const double x = window.x() - display.x(), y = window.y() - display.y();
    const double w = window.width(), h = window.height();
    const double W = display.width(), H = display.height();
    // A strip deeper than the display cannot make a window more than vanish.
    t = std::clamp(t, 0.0, std::max(W, H));

    const std::optional<ReservedStrip::Edge> edge = stripEdge(position);
    if (!edge)
        return window;
    QRectF result = window;
    switch (*edge) {
    case ReservedStrip::Edge::Top:
        // A top strip trims the window's upper part and keeps its lower edge. With y 10, h 100 and
        // t 30, the height becomes 80 and the window starts at 30.
        if (t > y) {
            const double height = std::max(h - (t - y), 0.0);
            result = QRectF(window.x(), window.y() + h - height, w, height);
        }
        break;
    case ReservedStrip::Edge::Bottom:
        // A bottom strip keeps the origin and cuts the height. With H 1000, t 50, y 900 and h 100,
        // the height becomes 100 - (1000 - 950) = 50.
        if (y + h > H - t)
            result.setHeight(std::max(h - ((y + h) - (H - t)), 0.0));
        break;
    case ReservedStrip::Edge::Left:
        // A left strip keeps the window's right edge, just as the top strip keeps its lower edge.
        if (t > x) {
            const double width = std::max(w - (t - x), 0.0);
            result = QRectF(window.x() + w - width, window.y(), width, h);
        }
        break;
    case ReservedStrip::Edge::Right:
        if (x + w > W - t)
            result.setWidth(std::max(w - ((x + w) - (W - t)), 0.0));
        break;
    }
    return result;
}

ReservedSpace::ReservedSpace(WindowList &windows, qint64 ownProcessId)
    : m_windows(windows)
    , m_ownProcessId(ownProcessId)
{
}

void ReservedSpace::pushWindowsOutOfReservedSpace(const QList<QRectF> &dockDisplays, double thickness,
                                                  const DockPosition &position)
{
    const QList<ListedWindow> windows = m_windows.onScreenWindows();
    for (const ListedWindow &window : windows) {
        // Only layer-0 windows of other processes are handled, and a window missing its owner,
        // layer, number or bounds is skipped.
        if (!window.ownerProcessId || *window.ownerProcessId == m_ownProcessId)
            continue;
        if (!window.layer || *window.layer != 0)
            continue;
        if (window.ownerName && isSystemOwner(*window.ownerName))
            continue;
        if (!window.number || !window.bounds)
            continue;

        const quint32 number = *window.number;
        const QRectF bounds = *window.bounds;
        const QRectF recorded = m_lastKnownWindowRects.value(number);
        // A window asked to move that kept its size refused (a window manager
        // ignores a maximised window's move): still in the strip, it is asked
        // again. One that took a size of its own, an application's minimum,
        // keeps it.
        const std::optional<QRectF> beforeMove
            = m_moved.contains(number) ? std::optional(m_moved.take(number)) : std::nullopt;
        const bool tookOwnSize = beforeMove && sizeDiffers(bounds, *beforeMove) && sizeDiffers(bounds, recorded);
        const QRectF *display = displayOf(bounds, dockDisplays);
        // Windows are only recorded when their size matches the last recorded one, they sit on no
        // dock display, or they took their own size. A window that accepted its trim therefore is
        // not moved again.
        if (tookOwnSize || !display || !sizeDiffers(bounds, recorded)) {
            m_lastKnownWindowRects.insert(number, bounds);
            continue;
        }

        const QRectF moved = frameOutsideStrip(bounds, *display, thickness, position);
        // The window is asked to move only when the trim changes some coordinate by more than half
        // a point. Its frame before the move is kept for the next call's check.
        if (differs(moved.x(), bounds.x()) || differs(moved.y(), bounds.y()) || differs(moved.width(), bounds.width())
            || differs(moved.height(), bounds.height())) {
            m_windows.moveWindow(number, moved);
            m_moved.insert(number, bounds);
        }
        // The trimmed frame is recorded even if the move is refused. A refused window keeps its
        // old size, which then differs from this record, so the window is asked again.
        m_lastKnownWindowRects.insert(number, moved);
    }
}
