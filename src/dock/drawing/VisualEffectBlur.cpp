/*
 * Paints the window material as a flat fill of a nearly opaque dark or light tint, its alpha
 * scaled by the opacity clamped to 0–1.
 */
#include "dock/drawing/VisualEffectBlur.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

QColor VisualEffectBlur::tint(bool dark) const
{
    return dark ? QColor(30, 30, 32, 235) : QColor(236, 236, 240, 235);
}

void VisualEffectBlur::paint(QPainter &painter, const QPainterPath &shape, double opacity, bool dark) const
{
    QColor fill = tint(dark);
    // Tint alpha 235 is about 0.92, so an opacity of 0.5 fills at about 0.46.
    fill.setAlphaF(fill.alphaF() * float(std::clamp(opacity, 0.0, 1.0)));
    painter.fillPath(shape, fill);
}
