#include "dock/icons/TrashIconView.h"

#include "dock/drawing/DockArtwork.h"
#include "dock/drawing/TrashStyle.h"
#include "dock/model/DockSettingsWatcher.h"
#include "items/SettingsKeys.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

TrashIconView::TrashIconView(const DockViewServices &services, QWidget *parent)
    : DockIconView(services, parent),
      m_showTrashBackground(Keys::customDockShowTrashBackground, defaults()),
      m_selectedTrashIcon(Keys::customDockTrashIcon, defaults()),
      m_trashIconSize(Keys::customDockTrashSize, defaults()),
      m_selectedTrashBackgroundTheme(Keys::customDockTrashBackgroundTheme, defaults()),
      m_circularIcons(Keys::customDockCircularIcons, defaults())
{
    // Its background and size decide its frame too.
    connect(&settingsWatcher(), &DockSettingsWatcher::trashChanged, this,
            [this] { updateGeometry(); });
    repaintOnChangeOf({&DockSettingsWatcher::iconShapeChanged, &DockSettingsWatcher::trashChanged});
}

double TrashIconView::stackEdge() const
{
    const double edge = m_showTrashBackground() ? 0.85 * iconSize() : m_trashIconSize() * iconSize();
    return std::isfinite(edge) ? std::clamp(edge, 0.0, 10000.0) : 0.0;
}

QSizeF TrashIconView::itemSize() const
{
    const double edge = stackEdge();
    return {edge, edge};
}

QString TrashIconView::hoverLabelText() const
{
    return tr("Trash");
}

QRectF TrashIconView::stackRect() const
{
    return itemRect();
}

QRectF TrashIconView::iconArea() const
{
    const double edge = iconSize();
    return QRectF(stackRect().center() - QPointF(edge, edge) / 2, QSizeF(edge, edge));
}

HoverEffect TrashIconView::effectFor(bool hovered) const
{
    HoverEffect effect = DockIconView::effectFor(hovered);
    // The trash draws neither a backdrop nor a title.
    effect.backdrop = false;
    effect.revealTitle = false;
    return effect;
}

void TrashIconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF stack = stackRect();
    paintTile(painter, stack, stack, stackTile(stack.size()));
}

// The stack is drawn into a tile at rest and one sharp at the size the hover
// effect enlarges it to, each again only when that size or the look changes:
// the hover animation repaints the stack many times over, and each hover
// goes from one tile to the other and back.
const QImage &TrashIconView::stackTile(const QSizeF &size) const
{
    const double enlarged = std::max(1.0, effectFor(true).scale);
    // From a hover's first frame to its last, also while a spring swings about its rest.
    const bool hovering = hoverProgress() != 0.0 && std::isfinite(enlarged);
    TileSource source { size, devicePixelRatioF() * (hovering ? enlarged : 1.0), iconSize(), m_circularIcons(),
        m_showTrashBackground(), m_selectedTrashBackgroundTheme(), m_selectedTrashIcon(), m_trashIconSize() };
    Tile &tile = hovering ? m_hoverTile : m_restTile;
    if (source == tile.source)
        return tile.image;
    tile.source = source;
    tile.image
        = makeTile(size, source.ratio, [this](QPainter &painter, const QRectF &stack) { paintStack(painter, stack); });
    return tile.image;
}

void TrashIconView::paintStack(QPainter &p, const QRectF &stack) const
{
    QPainterPath clip;
    if (m_circularIcons())
        clip.addEllipse(stack);
    else
        clip.addRoundedRect(stack, 8, 8);
    p.setClipPath(clip);

    const QString theme = m_selectedTrashBackgroundTheme();
    if (m_showTrashBackground()) {
        const TrashStyle::Gradient tile = TrashStyle::trashBackgroundGradient(theme);
        const QRectF tileRect = stack;
        QLinearGradient gradient(
            tileRect.topLeft() + QPointF(tile.start.x() * tileRect.width(), tile.start.y() * tileRect.height()),
            tileRect.topLeft() + QPointF(tile.end.x() * tileRect.width(), tile.end.y() * tileRect.height()));
        gradient.setColorAt(0, tile.first);
        gradient.setColorAt(1, tile.second);
        QPainterPath shape;
        shape.addRoundedRect(tileRect, 10, 10);
        p.fillPath(shape, gradient);
    }

    const double box = std::clamp(m_trashIconSize() * iconSize(), 0.0, 10000.0);
    const QRectF imageBox(stack.center() - QPointF(box, box) / 2, QSizeF(box, box));
    const QString image = TrashStyle::trashIconImage(m_selectedTrashIcon());
    if (image.isEmpty())
        DockArtwork::paintSymbol(p, QStringLiteral("trash.fill"), imageBox, TrashStyle::imageTint(theme));
    else
        DockArtwork::paintImage(p, TrashStyle::imagePath(image), imageBox);
}
