/*
 * Produces monochrome symbols recoloured to one tint and cached by name, colour, size and pixel
 * ratio. paint() takes the rectangle's shorter side as the size, asks pixmap() for the symbol at
 * the painter's device ratio, and centres the result.
 */
#include "kit/style/SymbolPainter.h"

#include "platform/look/Symbols.h"

#include <QIcon>
#include <QPainter>
#include <QPaintDevice>
#include <QPixmapCache>

#include <cmath>

namespace SymbolPainter {

QPixmap pixmap(const QString &symbolName, const QColor &colour, int size, qreal devicePixelRatio)
{
    if (symbolName.isEmpty() || size <= 0)
        return {};
    // The colour's hex form, alpha included, is part of the key, so each tint and size is cached
    // separately.
    const QString key = QStringLiteral("kit-symbol:%1:%2:%3:%4")
                            .arg(symbolName, colour.name(QColor::HexArgb)).arg(size).arg(devicePixelRatio);
    QPixmap tinted;
    if (QPixmapCache::find(key, &tinted))
        return tinted;

    const QIcon icon = Symbols::icon(symbolName);
    if (icon.isNull())
        return {};
    const int pixels = int(std::ceil(size * devicePixelRatio));
    // The icon is rendered in device pixels at ratio 1. For example, size 13 at ratio 2 gives 26
    // pixels; the image is then marked ratio 2 below, so it draws at 13 logical pixels.
    QImage image = icon.pixmap(QSize(pixels, pixels), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    {
        QPainter painter(&image);
        // SourceIn keeps the icon's alpha and replaces its colour, so every covered pixel takes
        // the tint with the icon's own coverage.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    tinted = QPixmap::fromImage(image);
    QPixmapCache::insert(key, tinted);
    return tinted;
}

void paint(QPainter &painter, const QRectF &rect, const QString &symbolName, const QColor &colour)
{
    const qreal side = std::min(rect.width(), rect.height());
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap symbol = pixmap(symbolName, colour, int(std::round(side)), ratio);
    if (symbol.isNull())
        return;
    const QSizeF drawn = symbol.deviceIndependentSize();
    painter.drawPixmap(QRectF(rect.center() - QPointF(drawn.width(), drawn.height()) / 2, drawn), symbol,
                       QRectF(QPointF(), symbol.size()));
}

} // namespace SymbolPainter
