#pragma once

#include <QPointF>
#include <QRectF>

// The dock's screen coordinates have their origin at the bottom left of the
// primary display with y growing upwards; Qt's (and the X server's) have it at
// the top left with y growing downwards. Every conversion goes through here.
namespace ScreenCoordinates {

// The height of the primary display in Qt's coordinates, the axis both systems share.
double primaryHeight();

QRectF fromQt(const QRectF &rect, double primaryHeight = ScreenCoordinates::primaryHeight());
QRectF toQt(const QRectF &rect, double primaryHeight = ScreenCoordinates::primaryHeight());

// A pointer position names the pixel under it, `pixelSize` points square. Qt
// names a pixel by its top-left corner, the dock by its bottom-left one, so the
// lowest pixel row of the primary display is at y 0 and the topmost just below
// its height.
QPointF fromQt(const QPointF &point, double pixelSize = 1.0,
               double primaryHeight = ScreenCoordinates::primaryHeight());
QPointF toQt(const QPointF &point, double pixelSize = 1.0, double primaryHeight = ScreenCoordinates::primaryHeight());

} // namespace ScreenCoordinates
