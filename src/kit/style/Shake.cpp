/*
 * Maps animatableData to a sideways shift. At whole values the sine is zero, so the view is at
 * rest.
 */
#include "kit/style/Shake.h"

#include <cmath>

QTransform Shake::effectValue(QSizeF) const
{
    constexpr qreal pi = 3.141592653589793;
    const qreal angle = qreal(shakesPerUnit) * (animatableData * pi);
    return QTransform::fromTranslate(amount * std::sin(angle), 0);
}
