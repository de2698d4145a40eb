/*
 * A one-pixel strip as long as an icon is wide, ignoring the mouse, filled with faint white in
 * dark appearance and faint black otherwise.
 */
#include "dock/drawing/DockDivider.h"

#include "platform/look/Appearance.h"

#include <QPainter>

DockDivider::DockDivider(double iconSize, bool vertical, QWidget *parent)
    : QWidget(parent)
{
    const int length = qRound(iconSize);
    setFixedSize(vertical ? QSize(length, 1) : QSize(1, length));
    // Clicks and hovers pass through the divider to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DockDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Appearance::isDark() ? QColor(255, 255, 255, 56) : QColor(0, 0, 0, 46));
}
