#pragma once

#include <QPointF>
#include <QRectF>

class QScreen;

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

// Qt's coordinates on `screen` and the window system's device pixels: Qt
// keeps each display's top-left corner where the window system has it and
// counts what lies beyond it in points of that display's ratio.
QRectF toDevicePixels(const QRectF &rect, const QScreen *screen);
QPointF toDevicePixels(const QPointF &point, const QScreen *screen);
QPointF fromDevicePixels(const QPointF &point, const QScreen *screen);
// The display that holds `point`, in device pixels; the primary one where
// none does, none without an application.
const QScreen *screenAtDevicePixel(const QPointF &point);

} // namespace ScreenCoordinates
