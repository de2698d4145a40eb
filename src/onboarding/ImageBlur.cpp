/*
 * Blurs by drawing the image, as a pixmap carrying a QGraphicsBlurEffect, from a throwaway scene
 * onto a transparent image of the same size; shadow first paints its colour over the opaque pixels
 * with SourceIn, keeping their alpha.
 */
#include "onboarding/ImageBlur.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>

namespace ImageBlur {

QImage blurred(const QImage &image, qreal radius)
{
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    if (image.isNull())
        return result;
    QImage source = image;
    // A pixel ratio of 1 makes the item's scene size its pixel size, so the radius counts image
    // pixels; the ratio is restored on the result.
    source.setDevicePixelRatio(1);

    QGraphicsScene scene;
    auto *item = scene.addPixmap(QPixmap::fromImage(source));
    auto *effect = new QGraphicsBlurEffect;
    effect->setBlurRadius(radius);
    effect->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(effect);
    {
        QPainter painter(&result);
        const QRectF area(QPointF(0, 0), QSizeF(source.size()));
        scene.render(&painter, area, area);
    }
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

QImage shadow(const QImage &image, const QColor &colour, qreal radius)
{
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&tinted);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(tinted.rect(), colour);
    }
    return blurred(tinted, radius);
}

} // namespace ImageBlur
