/*
 * Keeps the pointer and clicks to the frame rectangle, which sits inside the widget offset by the
 * top and left margins; setPointerInside emits pointerInsideChanged only when the inside state
 * actually flips.
 */
#include "onboarding/FramedCard.h"

#include <QMouseEvent>

FramedCard::FramedCard(QSizeF frameSize, QMarginsF margins, QWidget *parent)
    : QAbstractButton(parent)
    , m_frame(QPointF(margins.left(), margins.top()), frameSize)
    , m_margins(margins)
{
    // Without tracking, mouseMoveEvent would come only while a button is held, so moving from the
    // frame into the margins would go unseen.
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

QSize FramedCard::sizeHint() const
{
    return (m_frame.size().grownBy(m_margins)).toSize();
}

bool FramedCard::hitButton(const QPoint &pos) const
{
    return m_frame.contains(pos);
}

void FramedCard::enterEvent(QEnterEvent *event)
{
    setPointerInside(m_frame.contains(event->position()));
    QAbstractButton::enterEvent(event);
}

void FramedCard::mouseMoveEvent(QMouseEvent *event)
{
    setPointerInside(m_frame.contains(event->position()));
    QAbstractButton::mouseMoveEvent(event);
}

void FramedCard::leaveEvent(QEvent *event)
{
    setPointerInside(false);
    QAbstractButton::leaveEvent(event);
}

void FramedCard::setPointerInside(bool inside)
{
    if (inside == m_pointerInside)
        return;
    m_pointerInside = inside;
    emit pointerInsideChanged(inside);
}
