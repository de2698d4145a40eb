#include "kit/style/ScaleFromPixelAnchor.h"

QTransform ScaleFromPixelAnchor::transform() const
{
    // QTransform applies the last call first: move the anchor to the origin,
    // scale, and move it back.
    QTransform result;
    result.translate(anchor.x(), anchor.y());
    result.scale(scale, scale);
    result.translate(-anchor.x(), -anchor.y());
    return result;
}
