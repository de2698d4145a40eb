#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// A blurred shadow under a rounded rectangle, drawn as layers of falling
// opacity so that no image has to be blurred on every paint.
namespace SoftShadow {

void paint(QPainter &painter, const QRectF &shape, qreal cornerRadius, const QColor &colour, qreal blurRadius,
           QPointF offset);

// How far the shadow reaches beyond the shape on each side.
qreal reach(qreal blurRadius, QPointF offset);

} // namespace SoftShadow
