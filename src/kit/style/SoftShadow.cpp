#include "kit/style/SoftShadow.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace SoftShadow {

void paint(QPainter &painter, const QRectF &shape, qreal cornerRadius, const QColor &colour, qreal blurRadius,
           QPointF offset)
{
    if (colour.alpha() == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int layers = std::max(1, int(std::ceil(blurRadius)));
    const QRectF base = shape.translated(offset);
    // The layers overlap fully in the middle, where they add up to the
    // colour's opacity, and thin out towards the blur radius.
    for (int layer = layers; layer >= 1; --layer) {
        const qreal grow = blurRadius * layer / layers - blurRadius / 2;
        QColor step = colour;
        step.setAlphaF(float(colour.alphaF() / layers));
        QPainterPath path;
        const QRectF rect = base.adjusted(-grow, -grow, grow, grow);
        const qreal radius = std::max<qreal>(0, cornerRadius + grow);
        path.addRoundedRect(rect, radius, radius);
        painter.setBrush(step);
        painter.drawPath(path);
    }
    painter.restore();
}

qreal reach(qreal blurRadius, QPointF offset)
{
    return blurRadius / 2 + std::max(std::abs(offset.x()), std::abs(offset.y()));
}

} // namespace SoftShadow
