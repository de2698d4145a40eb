#include "dock/geometry/DockGeometry.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace DockGeometry {

double boundedLength(double points)
{
    return std::isfinite(points) ? std::clamp(points, 0.0, 4096.0) : 0.0;
}

bool isVertical(const QString &position)
{
    return position == QLatin1String("Left") || position == QLatin1String("Right");
}

UIRectCorner roundedCornersForPosition(const QString &position, double offset)
{
    using C = UIRectCornerFlag;
    static const QHash<QString, UIRectCorner> awayFromEdge{
        {QStringLiteral("Top Left"), C::bottomRight},
        {QStringLiteral("Top Center"), C::bottomLeft | C::bottomRight},
        {QStringLiteral("Top Right"), C::bottomLeft},
        {QStringLiteral("Left"), C::topRight | C::bottomRight},
        {QStringLiteral("Right"), C::topLeft | C::bottomLeft},
        {QStringLiteral("Bottom Left"), C::topRight},
        {QStringLiteral("Bottom Center"), C::topLeft | C::topRight},
        {QStringLiteral("Bottom Right"), C::topLeft},
    };
    if (offset != 0.0)
        return C::allCorners;
    return awayFromEdge.value(position, C::allCorners);
}

double dockThickness(double iconSize)
{
    return iconSize + 26;
}

double backgroundThickness(double iconSize, bool openAppsIndicator)
{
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
    return {rowSize.height() - rowPoint.y(), rowPoint.x()};
}

QSizeF rowToScreen(const QSizeF &rowSize, bool vertical)
{
    return vertical ? rowSize.transposed() : rowSize;
}

QRectF rowToScreen(const QRectF &rowRect, const QSizeF &rowSize, bool vertical)
{
    return QRectF(rowToScreen(rowRect.topLeft(), rowSize, vertical), rowToScreen(rowRect.bottomRight(), rowSize, vertical))
        .normalized();
}

} // namespace DockGeometry
