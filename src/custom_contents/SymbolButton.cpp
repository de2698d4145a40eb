/*
 * Paints a single palette-coloured symbol, centred, optionally on a faint circle, and sizes itself
 * from the symbol size and circle padding. The colour is looked up by name at each paint, so
 * palette changes show on the next repaint.
 */
#include "custom_contents/SymbolButton.h"

#include "kit/controls/FocusRing.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QPainter>

SymbolButton::SymbolButton(const QString &symbol, const QString &colorName, int symbolSize, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_colorName(colorName)
    , m_symbolSize(symbolSize)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    FocusRing::setCornerRadius(this, FocusRing::capsule);
}

void SymbolButton::setCircle(int padding)
{
    m_circlePadding = padding;
    // The size hint depends on the padding, so layouts are told to ask again.
    updateGeometry();
}

QSize SymbolButton::sizeHint() const
{
    // Symbol size 16 with padding 4 gives a 24-by-24 hint; without a circle it is just 16.
    const int side = m_symbolSize + 2 * m_circlePadding.value_or(0);
    return {side, side};
}

void SymbolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = Palette::color(m_colorName);
    // Pressed, the colour keeps 60% of its alpha; the circle is derived afterwards, so it dims
    // too.
    if (isDown())
        colour.setAlphaF(colour.alphaF() * 0.6f);
    const QRectF area(rect());
    if (m_circlePadding) {
        QColor fill = colour;
        fill.setAlphaF(fill.alphaF() * 0.1f);
        // The circle uses the shorter side, centred, so it stays round in a widget that is not
        // square.
        const qreal side = std::min(area.width(), area.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(0, 0, side, side).translated(area.center() - QPointF(side, side) / 2));
    }
    const QSizeF symbol(m_symbolSize, m_symbolSize);
    SymbolPainter::paint(
        painter, QRectF(area.center() - QPointF(symbol.width(), symbol.height()) / 2, symbol), m_symbol, colour);
}
