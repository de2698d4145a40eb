/*
 * Builds the round icon clip: a circle centred in the rectangle after the accumulated inset.
 */
#include "dock/geometry/InsetCircle.h"

#include <algorithm>

QPainterPath InsetCircle::path(const QRectF &rect) const
{
    const QRectF inner = rect.adjusted(insetAmount, insetAmount, -insetAmount, -insetAmount);
    // A 40×30 rectangle inset by 5 leaves 30×20, so the diameter is 20. An inset past half the
    // side gives 0.
    const double diameter = std::max(0.0, std::min(inner.width(), inner.height()));
    QPainterPath path;
    path.addEllipse(QRectF(0, 0, diameter, diameter).translated(inner.center() - QPointF(diameter / 2, diameter / 2)));
    return path;
}
