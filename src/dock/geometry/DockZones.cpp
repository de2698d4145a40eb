#include "dock/geometry/DockZones.h"

namespace DockZones {

namespace {

bool isTop(const QString &position)
{
    return position == QLatin1String("Top Left") || position == QLatin1String("Top Center")
        || position == QLatin1String("Top Right");
}

} // namespace

QRectF keepZone(const QString &position, const QRectF &windowFrame)
{
    constexpr double reach = 50.0;
    if (position == QLatin1String("Left"))
        return windowFrame.adjusted(-reach, 0, 0, 0);
    if (position == QLatin1String("Right"))
        return windowFrame.adjusted(0, 0, reach, 0);
    if (isTop(position))
        return windowFrame.adjusted(0, 0, 0, reach);
    return windowFrame.adjusted(0, -reach, 0, 0);
}

QRectF edgeZone(const QString &position, const QRectF &windowFrame, const QRectF &displayFrame)
{
    const double sx = displayFrame.x(), sy = displayFrame.y(), sw = displayFrame.width(), sh = displayFrame.height();
    if (position == QLatin1String("Bottom Left") || position == QLatin1String("Bottom Center")
        || position == QLatin1String("Bottom Right"))
        return QRectF(sx, sy, sw, 1.0);
    if (position == QLatin1String("Right"))
        return QRectF(sx + sw - 1.0, sy, 1.0, sh);
    if (position == QLatin1String("Left"))
        return QRectF(sx, sy, 51.0, sh);
    return windowFrame;
}

bool contains(const QRectF &zone, const QPointF &point)
{
    return point.x() >= zone.x() && point.x() < zone.x() + zone.width() && point.y() >= zone.y()
        && point.y() < zone.y() + zone.height();
}

} // namespace DockZones
