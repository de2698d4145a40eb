#pragma once

#include <QColor>
#include <QImage>

// Gaussian-like blur of a picture, by Qt's own blur filter.
namespace ImageBlur {

// `image` blurred by `radius` pixels of the image, the same size: leave room
// at its edges for what spreads out.
QImage blurred(const QImage &image, qreal radius);

// The soft shadow `image` casts: its opaque parts in `colour`, blurred.
QImage shadow(const QImage &image, const QColor &colour, qreal radius);

} // namespace ImageBlur
