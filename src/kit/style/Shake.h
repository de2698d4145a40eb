#pragma once

#include <QSizeF>
#include <QTransform>

// The swing of a view whose input was rejected: as `animatableData` runs from
// one whole number to the next, the view moves amount × sin(shakesPerUnit ×
// π × animatableData) sideways, starting and ending at rest.
struct Shake {
    qreal amount = 10;
    int shakesPerUnit = 3;
    qreal animatableData = 0;

    // The size is not used: the swing is the same for any view.
    QTransform effectValue(QSizeF size = {}) const;
};
