/*
 * A one-pixel line in the palette's Separator colour. It stretches across its layout's width and
 * keeps a fixed height.
 */
#include "kit/Divider.h"

#include "platform/Palette.h"

#include <QPainter>

Divider::Divider(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Divider::sizeHint() const
{
    return {1, 1};
}

void Divider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::color(QStringLiteral("Separator")));
}
