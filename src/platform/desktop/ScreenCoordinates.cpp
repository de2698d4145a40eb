/*
 * Converts between the dock's bottom-left, y-up coordinates and Qt's top-left, y-down ones by
 * flipping y about the primary display's height. Also converts between Qt points and each screen's
 * device pixels.
 */
#include "platform/desktop/ScreenCoordinates.h"

#include <QGuiApplication>
#include <QScreen>

namespace ScreenCoordinates {

double primaryHeight()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    // With no primary screen the height is 0, and y is flipped about 0.
    return primary ? primary->geometry().height() : 0.0;
}

QRectF fromQt(const QRectF &rect, double primaryHeight)
{
    // Example: with height 1080, a rect at Qt y 1000 that is 80 high gives 1080 - 1000 - 80 = 0, a
    // strip along the bottom.
    return QRectF(rect.x(), primaryHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

// The mapping is its own inverse.
QRectF toQt(const QRectF &rect, double primaryHeight)
{
    return fromQt(rect, primaryHeight);
}

QPointF fromQt(const QPointF &point, double pixelSize, double primaryHeight)
{
    // Example: with height 1080, the bottom pixel row at Qt y 1079 gives 1080 - 1079 - 1 = 0.
    return QPointF(point.x(), primaryHeight - point.y() - pixelSize);
}

QPointF toQt(const QPointF &point, double pixelSize, double primaryHeight)
{
    return fromQt(point, pixelSize, primaryHeight);
}

QPointF toDevicePixels(const QPointF &point, const QScreen *screen)
{
    const QPointF corner = screen->geometry().topLeft();
    // Example: for a screen at (1920, 0) with ratio 2, the point (2020, 50) gives (1920 + 200,
    // 100) = (2120, 100).
    return corner + (point - corner) * screen->devicePixelRatio();
}

QRectF toDevicePixels(const QRectF &rect, const QScreen *screen)
{
    return QRectF(toDevicePixels(rect.topLeft(), screen), rect.size() * screen->devicePixelRatio());
}

QPointF fromDevicePixels(const QPointF &point, const QScreen *screen)
{
    const QPointF corner = screen->geometry().topLeft();
    return corner + (point - corner) / screen->devicePixelRatio();
}

const QScreen *screenAtDevicePixel(const QPointF &point)
{
    if (!qGuiApp)
        return nullptr;
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (toDevicePixels(QRectF(screen->geometry()), screen).contains(point))
            return screen;
    }
    // A point that lies on no screen falls back to the primary one.
    return QGuiApplication::primaryScreen();
}

} // namespace ScreenCoordinates
