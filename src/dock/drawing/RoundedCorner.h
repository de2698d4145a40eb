#pragma once

#include "dock/geometry/UIRectCorner.h"

#include <QPainterPath>
#include <QRectF>

// A rectangle that rounds only some of its corners.
struct RoundedCorner {
    double radius = 0.0;
    UIRectCorner corners = UIRectCornerFlag::allCorners;

    // The radius never exceeds half the shorter side; bits beyond the four
    // corners mean nothing.
    QPainterPath path(const QRectF &rect) const;
};
