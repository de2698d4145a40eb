/*
 * Draws a shelf file's icon centred in a square frame, padded on every side by the style's left
 * layout margin. Its hover effects ignore the intensity setting and are forced to fixed strengths,
 * without a backdrop or a title.
 */
#include "dock/icons/TemporaryFileIconView.h"

#include <QPainter>
#include <QStyle>

TemporaryFileIconView::TemporaryFileIconView(const DockViewServices &services, QString fileName, QIcon fileIcon,
                                             QWidget *parent)
    : DockIconView(services, parent), m_fileName(std::move(fileName)), m_fileIcon(std::move(fileIcon))
{
}

double TemporaryFileIconView::margin() const
{
    // One margin serves all four sides, read from the widget's current style.
    return style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
}

QSizeF TemporaryFileIconView::itemSize() const
{
    // For example, an icon size of 40 with an 11-pixel margin gives a square of 62.
    const double edge = iconSize() + 2 * margin();
    return {edge, edge};
}

QRectF TemporaryFileIconView::iconArea() const
{
    const double edge = iconSize();
    return QRectF(itemRect().center() - QPointF(edge, edge) / 2, QSizeF(edge, edge));
}

HoverEffect TemporaryFileIconView::effectFor(bool hovered) const
{
    // The shelf's effects ignore the intensity setting.
    HoverEffect effect = HoverEffect::named(selectedAnimation(), hovered, 1.0);
    // Any non-zero offset has its vertical part set to 5 points in its own direction; a purely
    // horizontal offset also gets a Y of -5.
    if (!effect.offset.isNull())
        effect.offset.setY(effect.offset.y() > 0 ? 5.0 : -5.0);
    // Shadows keep their colour, but at 70% opacity.
    if (effect.shadowRadius > 0)
        effect.shadowColor.setAlphaF(0.7f);
    effect.backdrop = false;
    effect.revealTitle = false;
    return effect;
}

void TemporaryFileIconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF icon = iconArea();
    paintWithEffect(painter, itemRect(), [&](QPainter &p) {
        // The QIcon picks its pixmap for the icon square rounded out to whole pixels.
        m_fileIcon.paint(&p, icon.toAlignedRect(), Qt::AlignCenter);
    });
}
