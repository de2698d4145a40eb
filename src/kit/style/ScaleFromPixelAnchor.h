#pragma once

#include <QPointF>
#include <QTransform>

// Scaling about a fixed point given in the drawn view's own coordinates:
// every point p is drawn at anchor + scale × (p − anchor).
struct ScaleFromPixelAnchor {
    qreal scale = 1;
    QPointF anchor;

    QTransform transform() const;
};
