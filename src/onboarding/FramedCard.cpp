#include "onboarding/FramedCard.h"

#include <QMouseEvent>

FramedCard::FramedCard(QSizeF frameSize, QMarginsF margins, QWidget *parent)
    : QWidget(parent)
    , m_frame(QPointF(margins.left(), margins.top()), frameSize)
    , m_margins(margins)
{
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

QSize FramedCard::sizeHint() const
{
    return (m_frame.size().grownBy(m_margins)).toSize();
}

void FramedCard::enterEvent(QEnterEvent *event)
{
    setPointerInside(m_frame.contains(event->position()));
}

void FramedCard::mouseMoveEvent(QMouseEvent *event)
{
    setPointerInside(m_frame.contains(event->position()));
}

void FramedCard::leaveEvent(QEvent *)
{
    setPointerInside(false);
}

void FramedCard::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton && m_frame.contains(event->position());
}

void FramedCard::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && m_frame.contains(event->position());
    m_pressed = false;
    if (clicked)
        emit this->clicked();
}

void FramedCard::setPointerInside(bool inside)
{
    if (inside == m_pointerInside)
        return;
    m_pointerInside = inside;
    emit pointerInsideChanged(inside);
}
