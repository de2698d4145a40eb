/*
 * Builds a closed rectangle path whose chosen corners are rounded with one shared radius, while
 * the other corners stay square. The radius is clamped to half the shorter side, so two arcs on
 * one side never overlap.
 */
#include "dock/drawing/RoundedCorner.h"

#include <algorithm>
#include <cmath>

QPainterPath RoundedCorner::path(const QRectF &rect) const
{
    const double limit = std::min(rect.width(), rect.height()) * 0.5;
    // NaN or infinite radii become 0. A 40×10 rectangle asked for radius 8 gets 5.
    const double r = std::isfinite(radius) ? std::clamp(radius, 0.0, std::max(0.0, limit)) : 0.0;
    const auto cornerRadius = [&](UIRectCornerFlag corner) { return corners.testFlag(corner) ? r : 0.0; };
    const double topLeft = cornerRadius(UIRectCornerFlag::topLeft);
    const double topRight = cornerRadius(UIRectCornerFlag::topRight);
    const double bottomLeft = cornerRadius(UIRectCornerFlag::bottomLeft);
    const double bottomRight = cornerRadius(UIRectCornerFlag::bottomRight);

    // Angles in Qt's arcTo run counter-clockwise from three o'clock.
    QPainterPath path;
    // Starts at the bottom edge just past the bottom-left arc, then goes along the bottom, up the
    // right side, along the top and down the left side.
    path.moveTo(rect.left() + bottomLeft, rect.bottom());
    path.lineTo(rect.right() - bottomRight, rect.bottom());
    if (bottomRight > 0)
        path.arcTo(rect.right() - 2 * bottomRight, rect.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight, 270, 90);
    path.lineTo(rect.right(), rect.top() + topRight);
    if (topRight > 0)
        path.arcTo(rect.right() - 2 * topRight, rect.top(), 2 * topRight, 2 * topRight, 0, 90);
    path.lineTo(rect.left() + topLeft, rect.top());
    if (topLeft > 0)
        path.arcTo(rect.left(), rect.top(), 2 * topLeft, 2 * topLeft, 90, 90);
    path.lineTo(rect.left(), rect.bottom() - bottomLeft);
    if (bottomLeft > 0)
        path.arcTo(rect.left(), rect.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft, 180, 90);
    // Closing draws the bottom-left arc's end back to the starting point.
    path.closeSubpath();
    return path;
}
