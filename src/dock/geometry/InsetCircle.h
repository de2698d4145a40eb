#pragma once

#include <QPainterPath>
#include <QRectF>

// The circle inscribed in a rectangle inset on every side: the round icon clip.
struct InsetCircle {
    double insetAmount = 0.0;

    QPainterPath path(const QRectF &rect) const;
    InsetCircle inset(double amount) const { return {insetAmount + amount}; }
};
