#include "main_window/FadeEffect.h"

#include "main_window/RepaintsHeld.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

FadeEffect::FadeEffect(QWidget *widget)
    : QGraphicsEffect(widget)
    , m_widget(widget)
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

QPixmap FadeEffect::picture(QPoint *offset)
{
    if (m_picture.isNull() && m_opacity > 0 && m_opacity < 1) {
        // Painted with the effect off, as Qt paints the effect's own picture.
        // Switching it asks the parent to repaint, held back: nothing changes.
        QWidget *parent = m_widget->parentWidget();
        const RepaintsHeld held(parent ? parent : m_widget);
        setEnabled(false);
        const qreal ratio = m_widget->devicePixelRatioF();
        QPixmap picture(m_widget->size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        m_widget->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        setEnabled(true);
        m_picture = picture;
        m_offset = QPoint();
    }
    *offset = m_offset;
    return m_picture;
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
