/*
 * Replaces a scroll area's bars with a thin painted capsule. install() swaps both bars of an area
 * for ScrollBar instances. sizeHint fixes their thickness, and handleRect takes the slider's place
 * from the style and narrows it. paintEvent fills only that capsule, in the palette's grey.
 */
#include "kit/controls/ScrollBar.h"

#include "platform/look/Palette.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>

namespace {

constexpr int thickness = 14;
constexpr int handleThickness = 6;

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    // Left non-opaque so that what lies behind shows through the track, which is never painted.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ScrollBar::install(QAbstractScrollArea *area)
{
    area->setFocusPolicy(Qt::NoFocus);
    area->setVerticalScrollBar(new ScrollBar(Qt::Vertical, area));
    area->setHorizontalScrollBar(new ScrollBar(Qt::Horizontal, area));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// "GrayText" against the page behind the bar: 4.5 : 1 and more in the light
// appearance, more than 5 : 1 in the dark one.
QColor ScrollBar::handleColour()
{
    return Palette::color(QStringLiteral("GrayText"));
}

QSize ScrollBar::sizeHint() const
{
    const QSize hint = QScrollBar::sizeHint();
    return orientation() == Qt::Vertical ? QSize(thickness, hint.height()) : QSize(hint.width(), thickness);
}

// Where the style puts the slider along the bar, centred across it.
QRect ScrollBar::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (orientation() == Qt::Vertical)
        return {(width() - handleThickness) / 2, slider.top() + 2, handleThickness, std::max(0, slider.height() - 4)};
    return {slider.left() + 2, (height() - handleThickness) / 2, std::max(0, slider.width() - 4), handleThickness};
}

void ScrollBar::paintEvent(QPaintEvent *)
{
    // When there is nothing to scroll, nothing is drawn and the bar is clear track.
    if (maximum() <= minimum())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath handle;
    handle.addRoundedRect(handleRect(), handleThickness / 2.0, handleThickness / 2.0);
    painter.fillPath(handle, handleColour());
}

void ScrollBar::changeEvent(QEvent *event)
{
    // The handle colour is read from the palette on each paint, so a palette change only needs a
    // repaint.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        update();
    QScrollBar::changeEvent(event);
}
