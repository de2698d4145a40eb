/*
 * A button whose whole look comes from the owner's paint function, called on every paint with
 * whether it is pressed.
 */
#include "custom_contents/PaintedButton.h"

#include <QPainter>

PaintedButton::PaintedButton(QSize sizeHint, Paint paint, QWidget *parent)
    : QAbstractButton(parent)
    , m_sizeHint(sizeHint)
    , m_paint(std::move(paint))
{
    setCursor(Qt::PointingHandCursor);
}

void PaintedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps one-pixel strokes inside the widget.
    m_paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), isDown());
}
