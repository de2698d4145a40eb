/*
 * Draws a page's pixmap faded and scaled about the centre of its bounding rectangle. Each setter
 * repaints only when its value changes.
 */
#include "onboarding/PageTransitionEffect.h"

#include <QPainter>

PageTransitionEffect::PageTransitionEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
}

void PageTransitionEffect::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

void PageTransitionEffect::setOpacity(qreal opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void PageTransitionEffect::draw(QPainter *painter)
{
    // At zero opacity or scale nothing is drawn, so a page starting at 0 stays hidden.
    if (m_opacity <= 0 || m_scale <= 0)
        return;
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    painter->save();
    // Multiplies any opacity already on the painter.
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->translate(centre);
    painter->scale(m_scale, m_scale);
    painter->translate(-centre);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
