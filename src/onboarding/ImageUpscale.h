#pragma once

#include <QImage>
#include <QRect>

// Pictures scaled up by a fixed factor, faster than QPainter scales them.
namespace ImageUpscale {

// Writes `area` of `source` scaled up four times, filtered as QPainter's
// smooth transform filters it (bilinear, pixel centres kept, edges
// repeated; within two shades of each channel, one on soft pictures), to
// the top left of `target`.
// `source` and `target` have 32 bits a pixel, `area` lies in the scaled
// picture and `target` is at least its size.
void fourfold(const QImage &source, const QRect &area, QImage &target);

} // namespace ImageUpscale
