/*
 * Paints a dropdown button itself: a faint grey rounded field, the text elided at the right, and a
 * chevron at the trailing edge, mirrored for right-to-left. sizeHint measures the same parts the
 * paint lays out, so both setters call updateGeometry as well as update. The minimum width keeps
 * only the padding, spacing and chevron, so in a narrow row the text is elided while the chevron
 * stays whole.
 */
#include "kit/popovers/DropdownButton.h"

#include "kit/controls/FocusRing.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal buttonVerticalPadding = 8;
constexpr qreal buttonCornerRadius = 8;
constexpr qreal buttonSpacing = 8;
constexpr int standardMaximumWidth = 200;

} // namespace

DropdownButton::DropdownButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setFont(KitFont::body());
    setMaximumWidth(standardMaximumWidth);
    // The height is fixed at the hint; the width may grow up to 200.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FocusRing::setCornerRadius(this, buttonCornerRadius);
}

void DropdownButton::setHorizontalPadding(qreal padding)
{
    m_horizontalPadding = padding;
    updateGeometry();
    update();
}

void DropdownButton::setChevron(Chevron chevron)
{
    m_chevron = chevron;
    updateGeometry();
    update();
}

qreal DropdownButton::chevronSize() const
{
    return m_chevron == Chevron::Gray ? 14 : 11;
}

QSize DropdownButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // E.g. text 60 wide, padding 16, grey chevron: 60 + 8 + 14 + 32 = 114; with a font 16 high the
    // height is max(16, 14) + 16 = 32. After rounding, one pixel is added to each side, giving 115
    // by 33.
    const qreal width = metrics.horizontalAdvance(text()) + buttonSpacing + chevronSize() + 2 * m_horizontalPadding;
    const qreal height = std::max(metrics.height(), chevronSize()) + 2 * buttonVerticalPadding;
    return QSizeF(width, height).toSize() + QSize(1, 1);
}

QSize DropdownButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // E.g. padding 16 and the grey chevron give 32 + 14 + 8 = 54; min keeps it no wider than the
    // hint when the text is short or empty.
    return {std::min(hint.width(), int(2 * m_horizontalPadding + chevronSize() + buttonSpacing)), hint.height()};
}

void DropdownButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor gray = Palette::color(QStringLiteral("SystemGray"));

    // The half-pixel inset keeps the 1-pixel outline whole inside the widget.
    const QRectF field = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(field, buttonCornerRadius, buttonCornerRadius);
    QColor fill = gray;
    fill.setAlphaF(0.1f);
    painter.fillPath(path, fill);
    QColor border = gray;
    border.setAlphaF(0.2f);
    painter.strokePath(path, QPen(border, 1));

    const QRectF content = QRectF(rect()).adjusted(m_horizontalPadding, buttonVerticalPadding, -m_horizontalPadding,
                                                   -buttonVerticalPadding);
    const qreal chevron = chevronSize();
    // In right-to-left the chevron sits at the content's left edge, otherwise flush with its
    // right.
    const QRectF chevronRect(isRightToLeft() ? content.left() : content.right() - chevron,
                             content.center().y() - chevron / 2, chevron, chevron);
    const QColor chevronColour = m_chevron == Chevron::Gray ? gray : Palette::color(QStringLiteral("SecondaryLabel"));
    SymbolPainter::paint(painter, chevronRect, QStringLiteral("chevron.down"), chevronColour);

    painter.setPen(Palette::color(QStringLiteral("PrimaryLabel")));
    // The text keeps clear of the chevron and the spacing on whichever side the chevron is drawn.
    const QRectF textRect = content.adjusted(isRightToLeft() ? chevron + buttonSpacing : 0, 0,
                                             isRightToLeft() ? 0 : -(chevron + buttonSpacing), 0);
    const QString shown = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, textRect.width());
    // AlignLeading follows the layout direction, so right-to-left text starts at the right.
    painter.drawText(textRect, Qt::AlignLeading | Qt::AlignVCenter, shown);
}

void DropdownButton::changeEvent(QEvent *event)
{
    // The colours are looked up on each paint, so after an application palette change a repaint is
    // enough.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}
