/*
 * Pointer zones for keeping and revealing the dock, as plain rectangles with y up. The functions
 * are pure and share no state.
 */
#include "dock/geometry/DockZones.h"

namespace DockZones {

using Place = DockPosition::Place;

QRectF keepZone(const DockPosition &position, const QRectF &windowFrame)
{
    constexpr double reach = 50.0;
    if (position.is(Place::Left))
        return windowFrame.adjusted(-reach, 0, 0, 0);
    if (position.is(Place::Right))
        return windowFrame.adjusted(0, 0, reach, 0);
    if (position.isTop())
        return windowFrame.adjusted(0, 0, 0, reach);
    // Bottom, and any position that is not a side or the top, extends downwards, because y grows
    // upwards.
    return windowFrame.adjusted(0, -reach, 0, 0);
}

QRectF edgeZone(const DockPosition &position, const QRectF &windowFrame, const QRectF &displayFrame)
{
    const double sx = displayFrame.x(), sy = displayFrame.y(), sw = displayFrame.width(), sh = displayFrame.height();
    // The bottom and right edges reveal through a one-point line on the display's outermost row or
    // column. The left edge uses a strip 51 points wide. Every other position reveals over the
    // window frame itself.
    if (position.isBottom())
        return QRectF(sx, sy, sw, 1.0);
    if (position.is(Place::Right))
        return QRectF(sx + sw - 1.0, sy, 1.0, sh);
    if (position.is(Place::Left))
        return QRectF(sx, sy, 51.0, sh);
    return windowFrame;
}

bool contains(const QRectF &zone, const QPointF &point)
{
    // The zone is half-open, so a point on the border of two touching zones lies in only one of
    // them, and an empty zone holds no point.
    return point.x() >= zone.x() && point.x() < zone.x() + zone.width() && point.y() >= zone.y()
        && point.y() < zone.y() + zone.height();
}

} // namespace DockZones
