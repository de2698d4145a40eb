/*
 * Draws SVG resources and system symbols fitted into a box with their aspect ratio kept. Renderers
 * are parsed once per path and kept for the program's life in a static table. A failed load is
 * kept too, as null, so a missing resource is not parsed again. Symbols are rendered at device
 * resolution, then tinted through their alpha.
 */
#include "dock/drawing/DockArtwork.h"

#include "platform/look/Symbols.h"

#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace {

// Parsed once: the dock repaints its icons on every hover.
QSvgRenderer *renderer(const QString &resourcePath)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(resourcePath);
    if (it == renderers.end()) {
        auto parsed = std::make_shared<QSvgRenderer>();
        if (!parsed->load(resourcePath))
            parsed.reset();
        else
            parsed->setAspectRatioMode(Qt::KeepAspectRatio);
        // A failed load is stored as null, so every later lookup of that path returns null at
        // once.
        it = renderers.insert(resourcePath, parsed);
    }
    return it->get();
}

QRectF fitted(const QSizeF &size, const QRectF &box)
{
    if (size.isEmpty())
        return box;
    const QSizeF scaled = size.scaled(box.size(), Qt::KeepAspectRatio);
    // A 20×10 image in a 40×40 box scales to 40×20 and is placed 10 down, centred.
    return QRectF(box.center() - QPointF(scaled.width(), scaled.height()) / 2, scaled);
}

} // namespace

namespace DockArtwork {

bool paintImage(QPainter &painter, const QString &resourcePath, const QRectF &box)
{
    QSvgRenderer *image = renderer(resourcePath);
    if (!image)
        return false;
    image->render(&painter, fitted(image->viewBoxF().size(), box));
    return true;
}

void paintSymbol(QPainter &painter, const QString &symbolName, const QRectF &box, const QColor &tint)
{
    if (symbolName.isEmpty() || box.isEmpty())
        return;
    const QIcon icon = Symbols::icon(symbolName);
    if (icon.isNull())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A scaled painter gets a larger pixmap to keep the symbol sharp. The minimum of 1 means a
    // shrinking transform never asks for fewer pixels.
    const double scale = std::max(1.0, painter.transform().m11());
    QPixmap pixmap = icon.pixmap((box.size() * scale).toSize(), ratio);
    if (pixmap.isNull())
        return;
    {
        // Symbols are monochrome: their shape is the alpha, the colour is the tint.
        QPainter tinting(&pixmap);
        // SourceIn keeps each pixel's alpha and replaces its colour with the tint.
        tinting.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinting.fillRect(pixmap.rect(), tint);
    }
    // Dividing out the device ratio and the scale brings the pixmap back to box units before it is
    // fitted.
    const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatio() / scale;
    painter.drawPixmap(fitted(logical, box), pixmap, pixmap.rect());
}

} // namespace DockArtwork
