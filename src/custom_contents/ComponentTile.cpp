/*
 * Draws and animates the tile of one dock component. Entering or leaving the tile and calling
 * setClicked each set a flag and call highlightTo. highlightTo moves m_highlight toward 0 or 1,
 * either at once or through the animation, and each animation step stores the new value and
 * repaints. paintEvent reads m_highlight alone: it shrinks the whole tile about its centre through
 * drawnScale and blends the background between two palette colours. The badge, the symbol and the
 * two text lines are laid out with the same constants that sizeHint adds up.
 */
#include "custom_contents/ComponentTile.h"

#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

constexpr qreal tilePadding = 16;
constexpr qreal badgeSide = 50;
constexpr qreal tileRadius = 12;
constexpr qreal spacing = 16;
constexpr qreal lineSpacing = 4;
constexpr qreal highlightedScale = 0.99;
// The springs of a hover (0.3 s) and of a click (0.5 s), settled without a bounce.
constexpr int hoverMs = 300;
constexpr int clickMs = 500;

QFont subheadline()
{
    return KitFont::system(11);
}

QPainterPath roundedTile(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, tileRadius, tileRadius);
    return path;
}

QColor mix(const QColor &from, const QColor &to, qreal amount)
{
    // Linear blend per channel: amount 0 gives `from`, 1 gives `to`, and a red of 0.2 going to 0.6
    // at amount 0.5 gives 0.4; alpha blends the same way.
    const auto channel = [amount](float a, float b) { return a + (b - a) * float(amount); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
        channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

} // namespace

ComponentTile::ComponentTile(const DockComponent &component, QWidget *parent)
    : QAbstractButton(parent)
    , m_component(component)
    , m_animation(new QVariantAnimation(this))
{
    setText(component.title);
    setShortcut({});
    setAccessibleDescription(component.description);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Every frame of the eased animation lands here, so m_highlight always holds the value on
    // screen.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_highlight = value.toReal();
        update();
    });
}

qreal ComponentTile::drawnScale() const
{
    // m_highlight 0 gives 1.0, 1 gives 0.99, and halfway gives 0.995, so the shrink tracks the
    // same animated value as the background colour.
    return 1.0 - (1.0 - highlightedScale) * m_highlight;
}

void ComponentTile::setClicked(bool clicked)
{
    // A repeated call with an unchanged flag returns here, so it cannot restart a running
    // animation.
    if (clicked == m_clicked)
        return;
    m_clicked = clicked;
    // Raising the flag animates over 500 ms; lowering it passes 0, which makes highlightTo jump
    // straight to its target.
    highlightTo(clicked ? clickMs : 0);
}

void ComponentTile::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    // Hover animates in both directions over 300 ms.
    highlightTo(hoverMs);
}

void ComponentTile::highlightTo(int durationMs)
{
    // Both flags decide the target, so leaving the tile while it is still clicked keeps the target
    // at 1.
    const qreal target = isHighlighted() ? 1.0 : 0.0;
    // Stopping first and then starting from the current m_highlight lets a quick leave after an
    // enter turn back from midway instead of jumping.
    m_animation->stop();
    // A zero duration, or a value already at its target, sets the value directly and repaints
    // without animating.
    if (durationMs <= 0 || target == m_highlight) {
        m_highlight = target;
        update();
        return;
    }
    m_animation->setDuration(durationMs);
    m_animation->setStartValue(m_highlight);
    m_animation->setEndValue(target);
    m_animation->start();
}

QSize ComponentTile::sizeHint() const
{
    const qreal textHeight
        = QFontMetricsF(KitFont::headline()).height() + lineSpacing + QFontMetricsF(subheadline()).height();
    // Height is the taller of the 50-pixel badge and the two text lines plus padding on both
    // sides; with 35 pixels of text this gives 50 + 32 = 82.
    const qreal height = std::max(badgeSide, textHeight) + 2 * tilePadding;
    const qreal width = 2 * tilePadding + badgeSide + spacing
        + std::max(QFontMetricsF(KitFont::headline()).horizontalAdvance(m_component.title),
            QFontMetricsF(subheadline()).horizontalAdvance(m_component.description));
    // The extra pixel each way covers rounding in toSize, so the text fits the hinted width.
    return QSizeF(width, height).toSize() + QSize(1, 1);
}

QSize ComponentTile::minimumSizeHint() const
{
    // The minimum keeps only the padding and the badge (82 wide); below the full width the text is
    // elided and can shrink to nothing.
    return {int(2 * tilePadding + badgeSide), sizeHint().height()};
}

void ComponentTile::enterEvent(QEnterEvent *event)
{
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void ComponentTile::leaveEvent(QEvent *event)
{
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void ComponentTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel outline on pixel centres inside the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal scale = drawnScale();
    // Translating to the centre, scaling, then translating back shrinks the tile about its centre
    // rather than toward the top-left corner.
    painter.translate(bounds.center());
    painter.scale(scale, scale);
    painter.translate(-bounds.center());

    const QPainterPath shape = roundedTile(bounds);
    painter.fillPath(shape,
        mix(Palette::color(QStringLiteral("SecondaryBackground")),
            Palette::color(QStringLiteral("HoveredSecondaryBackground")), m_highlight));
    painter.strokePath(shape, QPen(Palette::color(QStringLiteral("Shadow")), 1));

    const QColor tint = Palette::color(m_component.colorName);
    const QRectF badge(bounds.left() + tilePadding, bounds.center().y() - badgeSide / 2, badgeSide, badgeSide);
    QColor faint = tint;
    faint.setAlphaF(0.2f);
    painter.fillPath(roundedTile(badge), faint);
    // A 22-pixel symbol centred inside the 50-pixel badge.
    const qreal symbolSide = 22;
    SymbolPainter::paint(painter,
        QRectF(badge.center() - QPointF(symbolSide, symbolSide) / 2, QSizeF(symbolSide, symbolSide)),
        m_component.symbol, tint);

    const QFontMetricsF titleMetrics(KitFont::headline());
    const QFontMetricsF descriptionMetrics(subheadline());
    const qreal textLeft = badge.right() + spacing;
    // Clamped at zero so that a tile narrower than its padding and badge gets an empty text
    // rectangle, not a negative one.
    const qreal textWidth = std::max<qreal>(0, bounds.right() - tilePadding - textLeft);
    const qreal textHeight = titleMetrics.height() + lineSpacing + descriptionMetrics.height();
    // Title and description are centred together as one block on the tile's vertical centre.
    qreal y = bounds.center().y() - textHeight / 2;
    painter.setFont(KitFont::headline());
    painter.setPen(Palette::color(QStringLiteral("PrimaryLabel")));
    painter.drawText(QRectF(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeading | Qt::AlignVCenter,
        titleMetrics.elidedText(m_component.title, Qt::ElideRight, textWidth));
    y += titleMetrics.height() + lineSpacing;
    painter.setFont(subheadline());
    painter.setPen(Palette::color(QStringLiteral("SecondaryLabel")));
    painter.drawText(QRectF(textLeft, y, textWidth, descriptionMetrics.height()), Qt::AlignLeading | Qt::AlignVCenter,
        descriptionMetrics.elidedText(m_component.description, Qt::ElideRight, textWidth));
}

void ComponentTile::changeEvent(QEvent *event)
{
    // Colours are read from Palette on every paint, so a palette change only needs a repaint.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}
