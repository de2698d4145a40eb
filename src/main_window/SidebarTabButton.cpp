/*
 * Paints a sidebar tab from one value, m_selection, that runs from 0 for unselected to 1 for
 * selected; the fill, the outline width and the text colour are all blended by it. setSelected
 * either sets that value at once or restarts a QVariantAnimation that runs linearly from 0 to 1
 * over 750 ms. Each animation step is turned into seconds and passed through springProgress, so
 * the value overshoots and then settles.
 */
#include "main_window/SidebarTabButton.h"

#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "main_window/TabLabel.h"
#include "platform/look/Palette.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal tabPadding = 12;
constexpr qreal tabSpacing = 8;
constexpr qreal tabSymbolSize = 15;
constexpr qreal tabCornerRadius = 8;

// A spring of response 0.4 s and damping fraction 0.6, released from 0
// towards 1: x(t) = 1 − e^(−ζω t)(cos ω_d t + ζω/ω_d sin ω_d t). It has
// settled to a thousandth after 0.75 s.
constexpr int springMs = 750;

qreal springProgress(qreal seconds)
{
    constexpr qreal response = 0.4;
    constexpr qreal damping = 0.6;
    const qreal omega = 2 * M_PI / response;
    const qreal dampedOmega = omega * std::sqrt(1 - damping * damping);
    return 1
        - std::exp(-damping * omega * seconds)
        * (std::cos(dampedOmega * seconds) + damping * omega / dampedOmega * std::sin(dampedOmega * seconds));
}

QColor mixed(const QColor &from, const QColor &to, qreal amount)
{
    // Clamped, so a spring overshoot never pushes a colour past either end; for example 0.5 from
    // transparent to grey at alpha 0.1 gives alpha 0.05.
    const qreal t = std::clamp<qreal>(amount, 0, 1);
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
        from.greenF() + (to.greenF() - from.greenF()) * t, from.blueF() + (to.blueF() - from.blueF()) * t,
        from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

} // namespace

SidebarTabButton::SidebarTabButton(const QString &symbolName, const QString &title, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbolName(symbolName)
    , m_spring(new QVariantAnimation(this))
{
    setText(title);
    setFont(KitFont::body());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    m_spring->setStartValue(0.0);
    m_spring->setEndValue(1.0);
    m_spring->setDuration(springMs);
    connect(m_spring, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // The linear value 0…1 times 0.75 gives 0…0.75 seconds; deselection runs the same curve
        // mirrored as 1 − progress, so it can dip below 0.
        const qreal progress = springProgress(value.toReal() * springMs / 1000.0);
        m_selection = m_selected ? progress : 1 - progress;
        update();
    });
}

void SidebarTabButton::setSelected(bool selected, bool animated)
{
    // An unchanged state returns early, so a spring already running is not restarted.
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Stopped first, so start() begins again from 0 instead of carrying on.
    m_spring->stop();
    if (animated) {
        m_spring->start();
    } else {
        m_selection = selected ? 1 : 0;
        update();
    }
}

QSize SidebarTabButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Symbol, gap, title and padding on both sides; for example a 60-pixel title gives 15 + 8 + 60
    // + 24 = 107, plus 1 to cover rounding.
    const qreal width = tabSymbolSize + tabSpacing + metrics.horizontalAdvance(text()) + 2 * tabPadding;
    return QSizeF(width, std::max(tabSymbolSize, metrics.height()) + 2 * tabPadding).toSize() + QSize(1, 1);
}

QSize SidebarTabButton::minimumSizeHint() const
{
    // Symbol and padding only, 39 pixels wide, so the title may be elided down to nothing.
    return { int(tabSymbolSize + 2 * tabPadding), sizeHint().height() };
}

void SidebarTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel, so a 1-pixel outline falls on whole pixels instead of being cut at
    // the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), tabCornerRadius, tabCornerRadius);

    QColor grey = Palette::color(QStringLiteral("SystemGray"));
    grey.setAlphaF(0.1f);
    painter.fillPath(shape, mixed(QColor(0, 0, 0, 0), grey, m_selection));
    const qreal outline = std::clamp<qreal>(m_selection, 0, 1);
    // Skipped at 0, because a zero-width QPen draws a one-pixel cosmetic line; otherwise the width
    // follows the selection, at most 1.
    if (outline > 0)
        painter.strokePath(shape, QPen(Palette::color(QStringLiteral("Shadow")), outline));

    const QColor colour = mixed(tabLabelColor(false), tabLabelColor(true), m_selection);
    const QRectF content = QRectF(rect()).adjusted(tabPadding, 0, -tabPadding, 0);
    // In right-to-left layouts the symbol moves to the right end, and the title's rectangle is
    // trimmed from the right instead.
    const QRectF symbol(isRightToLeft() ? content.right() - tabSymbolSize : content.left(),
        content.center().y() - tabSymbolSize / 2, tabSymbolSize, tabSymbolSize);
    SymbolPainter::paint(painter, symbol, m_symbolName, colour);
    const QRectF title = content.adjusted(
        isRightToLeft() ? 0 : tabSymbolSize + tabSpacing, 0, isRightToLeft() ? -(tabSymbolSize + tabSpacing) : 0, 0);
    painter.setPen(colour);
    // AlignLeading follows the layout direction; the title is cut with an ellipsis to fit its
    // rectangle's width.
    painter.drawText(title, Qt::AlignLeading | Qt::AlignVCenter,
        QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, title.width()));
}

void SidebarTabButton::changeEvent(QEvent *event)
{
    // Colours are read from the palette at paint time, so a palette change only needs a repaint.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}
