/*
 * Draws a folder icon: an optional rounded backdrop that grows and fades in with the hover, then
 * the folder artwork with a soft shadow and a tinted symbol, both drawn through the current hover
 * effect. Every size derives from the icon size: the picture is 0.85 of it and the symbol 0.35.
 * openFolder opens a local folder path through the workspace.
 */
#include "dock/icons/FolderIconView.h"

#include "dock/drawing/DockArtwork.h"
#include "dock/drawing/DropShadow.h"
#include "dock/drawing/FolderStyle.h"
#include "dock/geometry/DockGeometry.h"
#include "items/HexColor.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Workspace.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <cmath>

FolderIconView::FolderIconView(const DockViewServices &services, QString folderName, QString folderIcon,
                               QString foregroundIcon, QString color, QWidget *parent)
    : DockIconView(services, parent), m_folderName(std::move(folderName)), m_folderIcon(std::move(folderIcon)),
      m_foregroundIcon(std::move(foregroundIcon)), m_color(std::move(color)),
      m_backdropShape(Keys::customDockIconHoverBackdropShape, defaults())
{
}

// For an icon size of 40 this is 34 along the row and 66 across it, swapped into screen directions
// for a side dock.
QSizeF FolderIconView::itemSize() const
{
    // Along the row the picture's width; across it at least 26 points more than
    // the icon. A side dock runs the row down the screen.
    return DockGeometry::rowToScreen({0.85 * iconSize(), iconSize() + 26}, verticalMode());
}

QRectF FolderIconView::pictureRect() const
{
    // The picture is centred on the item frame, so it stays put whatever the overflow margin is.
    const double edge = 0.85 * iconSize();
    return QRectF(itemRect().center() - QPointF(edge, edge) / 2, QSizeF(edge, edge));
}

QRectF FolderIconView::iconArea() const
{
    // The full icon square, larger than the picture and centred the same way; the hover label is
    // placed from it.
    const double edge = iconSize();
    return QRectF(itemRect().center() - QPointF(edge, edge) / 2, QSizeF(edge, edge));
}

HoverEffect FolderIconView::effectFor(bool hovered) const
{
    HoverEffect effect = DockIconView::effectFor(hovered);
    // A folder has no title to reveal.
    effect.revealTitle = false;
    return effect;
}

void FolderIconView::paintArtwork(QPainter &painter, const QRectF &picture) const
{
    // The artwork with a faint shadow 2 points below it.
    const qreal ratio = devicePixelRatioF();
    // Drawn into a widget-sized offscreen image at device resolution, so the shadow can be made
    // from its pixels.
    QImage artwork((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    artwork.setDevicePixelRatio(ratio);
    artwork.fill(Qt::transparent);
    {
        QPainter artworkPainter(&artwork);
        artworkPainter.setRenderHints(painter.renderHints());
        // If the artwork cannot be painted, nothing is drawn: neither the shadow nor the image.
        if (!DockArtwork::paintImage(artworkPainter, FolderStyle::imagePath(m_folderIcon), picture))
            return;
    }
    // The shadow goes first, 2 points lower and in nearly transparent black, and the unshifted
    // artwork is drawn over it.
    painter.drawImage(QPointF(0, 2), DropShadow::of(artwork, QColor(0, 0, 0, 26), 2 * ratio));
    painter.drawImage(QPointF(0, 0), artwork);
}

void FolderIconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    const HoverEffect effect = currentEffect();
    // The backdrop is drawn with the plain painter, outside paintWithEffect, so the effect's scale
    // and offset never move it.
    if (effect.backdrop) {
        // The edge grows linearly from its rest size to hoveredScale times it; a spring
        // overshooting past 1 makes it grow further.
        const double edge = HoverBackdrop::edge(iconSize()) * (1.0 + (HoverBackdrop::hoveredScale - 1.0) * hoverProgress());
        const QRectF backdrop(itemRect().center() - QPointF(edge, edge) / 2, QSizeF(edge, edge));
        // The corner radius is capped at half the edge, so the roundest shape becomes a circle.
        const double radius = std::min(HoverBackdrop::cornerRadius(m_backdropShape()), edge / 2);
        QColor fill = systemGray();
        // Unlike the size, the opacity clamps progress to 0 through 1, so an overshoot never
        // pushes the fill past the intensity's opacity.
        fill.setAlphaF(float(HoverBackdrop::opacity(hoverAnimationIntensity()) * std::clamp(hoverProgress(), 0.0, 1.0)));
        QPainterPath shape;
        shape.addRoundedRect(backdrop, radius, radius);
        painter.fillPath(shape, fill);
    }

    const QRectF picture = pictureRect();
    paintWithEffect(painter, picture, [&](QPainter &p) {
        paintArtwork(p, picture);

        // The symbol is 0.35 of the icon, centred on the picture and lowered by 2.5% of the icon:
        // for an icon of 40 it is 14 points, moved down by 1.
        const double symbol = 0.35 * iconSize();
        const QRectF symbolBox(picture.center() - QPointF(symbol, symbol) / 2 + QPointF(0, 0.025 * iconSize()),
                               QSizeF(symbol, symbol));
        // A colour whose hex cannot be read falls back to one fixed tint.
        const QColor tint = colorFromHex(FolderStyle::folderColorHex(m_color)).value_or(QColor(0x53, 0x9b, 0xda));
        DockArtwork::paintSymbol(p, m_foregroundIcon, symbolBox, tint);
    });
}

void openFolder(const QString &path, Workspace &workspace)
{
    if (path.isEmpty())
        return;
    workspace.openUrl(QUrl::fromLocalFile(path));
}
