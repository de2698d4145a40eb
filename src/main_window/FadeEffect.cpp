#include "main_window/FadeEffect.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

FadeEffect::FadeEffect(QWidget *widget)
    : QGraphicsEffect(widget)
{
    // Fully opaque to begin with.
    setEnabled(false);
    widget->setGraphicsEffect(this);
}

void FadeEffect::setOpacity(qreal opacity)
{
    opacity = std::clamp<qreal>(opacity, 0, 1);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    // Fully opaque, the widget paints itself as a widget with no effect does:
    // drawn through an effect, QWidget::render() without the window's
    // background puts it off its place. A new fade takes a new picture.
    if (opacity >= 1)
        m_picture = QPixmap();
    setEnabled(opacity < 1);
    update();
}

void FadeEffect::refreshPicture()
{
    m_picture = QPixmap();
    update();
}

void FadeEffect::draw(QPainter *painter)
{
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
