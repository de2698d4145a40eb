#include "main_window/FadeEffect.h"

#include <QPainter>

#include <algorithm>

void FadeEffect::setOpacity(qreal opacity)
{
    opacity = std::clamp<qreal>(opacity, 0, 1);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void FadeEffect::refreshPicture()
{
    m_picture = QPixmap();
    update();
}

void FadeEffect::draw(QPainter *painter)
{
    if (m_opacity >= 1) {
        m_picture = QPixmap();
        drawSource(painter);
        return;
    }
    if (m_opacity <= 0)
        return;
    if (m_picture.isNull())
        m_picture = sourcePixmap(Qt::LogicalCoordinates, &m_offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setOpacity(m_opacity);
    painter->drawPixmap(m_offset, m_picture);
    painter->restore();
}

void FadeEffect::sourceChanged(ChangeFlags)
{
    m_picture = QPixmap();
}
