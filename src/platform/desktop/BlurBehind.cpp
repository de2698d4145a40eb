#include "platform/desktop/BlurBehind.h"

#include "platform/x11/X11BlurBehind.h"
#include "platform/x11/X11Connection.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cmath>

namespace BlurBehind {

QRegion pixelsInside(const QPainterPath &outline, const QSize &size, qreal ratio)
{
    if (outline.isEmpty() || size.isEmpty())
        return {};
    // Drawn as the window draws it, so that a pixel counts where the fill
    // covers at least half of it, and clipped to the window by the image.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    painter.fillPath(outline, Qt::black);
    painter.end();
    return QRegion(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither)));
}

void set(QWidget *window, const std::optional<QPainterPath> &outline)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    X11Connection *atoms = X11Connection::shared();
    if (!x11 || !atoms || !window->testAttribute(Qt::WA_WState_Created))
        return;
    std::optional<QList<QRect>> rects;
    if (outline && !outline->isEmpty()) {
        // The server counts device pixels.
        const qreal ratio = window->devicePixelRatioF();
        const QSize pixels(int(std::lround(window->width() * ratio)), int(std::lround(window->height() * ratio)));
        const QRegion region = pixelsInside(*outline, pixels, ratio);
        if (!region.isEmpty())
            rects.emplace(region.begin(), region.end());
    }
    X11BlurBehind::setRegion(x11->connection(), *atoms, quint32(window->winId()), rects);
}

} // namespace BlurBehind
