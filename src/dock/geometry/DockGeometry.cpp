/*
 * Widget-free geometry rules for the dock view. Lengths read from settings are bounded, the
 * background corners are chosen by position, thicknesses are derived from the icon size, and an
 * element is placed in a run by its alignment. Points, sizes and rectangles are also mapped from
 * the row frame to the screen frame of a column dock. The functions share no state and can be
 * called in any order.
 */
#include "dock/geometry/DockGeometry.h"

#include <algorithm>
#include <cmath>

namespace DockGeometry {

double boundedLength(double points)
{
    // NaN and infinities give 0, and other values are clamped: 5000 gives 4096 and -3 gives 0.
    return std::isfinite(points) ? std::clamp(points, 0.0, 4096.0) : 0.0;
}

UIRectCorner roundedCornersForPosition(const DockPosition &position, double offset)
{
    using C = UIRectCornerFlag;
    using Place = DockPosition::Place;
    // A nonzero offset, or a position that names no place, keeps all four corners rounded. Only a
    // dock flush with its edge squares the corners that touch it.
    if (offset != 0.0 || !position.place())
        return C::allCorners;
    switch (*position.place()) {
    case Place::TopLeft:
        return C::bottomRight;
    case Place::TopCenter:
        return C::bottomLeft | C::bottomRight;
    case Place::TopRight:
        return C::bottomLeft;
    case Place::Left:
        return C::topRight | C::bottomRight;
    case Place::Right:
        return C::topLeft | C::bottomLeft;
    case Place::BottomLeft:
        return C::topRight;
    case Place::BottomCenter:
        return C::topLeft | C::topRight;
    case Place::BottomRight:
        return C::topLeft;
    }
    return C::allCorners;
}

double dockThickness(double iconSize)
{
    return iconSize + 26;
}

double backgroundThickness(double iconSize, bool openAppsIndicator)
{
    // With the indicator the minimum is always dockThickness, since iconSize+26 is less than
    // iconSize+32; without it the result is iconSize+22. For icon 40 that gives 66 and 62.
    return std::min(dockThickness(iconSize), iconSize + (openAppsIndicator ? 32 : 22));
}

std::optional<double> placement(const QString &alignment, double length, double available, double padding)
{
    if (alignment == QLatin1String("Start"))
        return padding;
    if (alignment == QLatin1String("Center"))
        return padding + (available - 2 * padding - length) / 2;
    if (alignment == QLatin1String("End"))
        return available - padding - length;
    return std::nullopt;
}

QPointF rowToScreen(const QPointF &rowPoint, const QSizeF &rowSize, bool vertical)
{
    if (!vertical)
        return rowPoint;
    // A point (x, y) in a row of height h becomes (h - y, x). In a 400×60 row, (10, 5) becomes
    // (55, 10).
    return {rowSize.height() - rowPoint.y(), rowPoint.x()};
}

QSizeF rowToScreen(const QSizeF &rowSize, bool vertical)
{
    return vertical ? rowSize.transposed() : rowSize;
}

QRectF rowToScreen(const QRectF &rowRect, const QSizeF &rowSize, bool vertical)
{
    // Both corners are mapped on their own and the result is normalized, because the turn changes
    // which corner is the top left.
    return QRectF(rowToScreen(rowRect.topLeft(), rowSize, vertical), rowToScreen(rowRect.bottomRight(), rowSize, vertical))
        .normalized();
}

} // namespace DockGeometry
