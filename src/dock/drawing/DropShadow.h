#pragma once

#include <QColor>
#include <QImage>

// Soft shadows for painted shapes and icons.
namespace DropShadow {

// The shadow of `source`'s opaque parts: its alpha blurred by `radius` device
// pixels and filled with `color`. The result is `source`'s size.
QImage of(const QImage &source, const QColor &color, double radius);

} // namespace DropShadow
