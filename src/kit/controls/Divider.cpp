/*
 * Draws a one-pixel rule in the palette's "Separator" colour that stretches across its row, with a
 * helper that pads it vertically.
 */
#include "kit/controls/Divider.h"

#include "platform/look/Palette.h"

#include <QPainter>
#include <QVBoxLayout>

Divider::Divider(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QWidget *Divider::padded(int padding)
{
    auto *frame = new QWidget;
    auto *layout = new QVBoxLayout(frame);
    // Room is added above and below only; the rule still reaches both side edges of the frame.
    layout->setContentsMargins(0, padding, 0, padding);
    layout->addWidget(new Divider);
    return frame;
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
