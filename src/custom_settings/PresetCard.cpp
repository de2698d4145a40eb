/*
 * Draws one preset as a clickable card and drives its size with two parented animations: a hover
 * scale and a click scale, whose product is the painted scale. The card never toggles itself. The
 * page calls setSelected and setClicked, and those only retarget the animations and the outline.
 * Height follows width because the description wraps. heightForWidth and paintEvent share the same
 * fonts, wrap helper and constants, so the measured height is the height that gets painted.
 */
#include "custom_settings/PresetCard.h"

#include "kit/controls/FocusRing.h"
#include "kit/pages/KitAccessibility.h"
#include "kit/style/KitFont.h"
#include "kit/style/SoftShadow.h"
#include "platform/look/Palette.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal presetCornerRadius = 16;
constexpr qreal stripHeight = 40;
constexpr qreal textInset = 16;
constexpr qreal titleSpacing = 8;
// Card sizes exclude the margin; sizeHint, minimumSizeHint and heightForWidth add 2 * margin on
// top.
constexpr int minimumCardWidth = 280;
constexpr qreal minimumCardHeight = 180;
// The strip, the spacing of 12 on each side of a spacer of 4.
constexpr qreal textTop = stripHeight + 12 + 4 + 12;
// easeMs paces hover, click and plain selection changes; springMs is the full run of the spring
// curve.
constexpr int easeMs = 300;
constexpr int springMs = 600;

// A critically damped spring of response 0.5 s, over springMs.
qreal spring(qreal progress)
{
    // The easing curve receives normalised progress, so multiplying by springMs / 1000 turns it
    // back into seconds. At progress 1 this gives omegaT = 4π × 0.6 ≈ 7.54 and the formula gives
    // about 0.9955, so the early return snaps the end to exactly 1.
    if (progress >= 1)
        return 1;
    const qreal omegaT = 2 * M_PI / 0.5 * progress * springMs / 1000.0;
    return 1 - (1 + omegaT) * std::exp(-omegaT);
}

QColor gray(qreal opacity)
{
    QColor colour = Palette::color(QStringLiteral("SystemGray"));
    colour.setAlphaF(float(opacity));
    return colour;
}

// Giving start and end the same value makes currentValue() report the resting scale before the
// animation first runs. Each value change repaints the card.
QVariantAnimation *scaleAnimation(qreal start, QWidget *card)
{
    auto *animation = new QVariantAnimation(card);
    animation->setStartValue(start);
    animation->setEndValue(start);
    QObject::connect(animation, &QVariantAnimation::valueChanged, card, [card] { card->update(); });
    return animation;
}

// Restarting from the current value rather than the old start lets a new target interrupt a
// running animation without a jump.
void animateTo(QVariantAnimation *animation, qreal target, const QEasingCurve &curve, int duration)
{
    const qreal now = animation->currentValue().toReal();
    animation->stop();
    animation->setStartValue(now);
    animation->setEndValue(target);
    animation->setEasingCurve(curve);
    animation->setDuration(duration);
    animation->start();
}

QFont titleFont()
{
    return KitFont::system(18, QFont::Bold);
}

// The title's colour, a step quieter: on the card it still reads at a
// contrast above 4.5 in either appearance, as the secondary label did not.
QColor descriptionColour()
{
    QColor colour = Palette::color(QStringLiteral("PrimaryLabel"));
    colour.setAlphaF(colour.alphaF() * 0.7f);
    return colour;
}

QFont descriptionFont()
{
    return KitFont::system(14, QFont::Light);
}

// Lays the text out in lines of `width`, one under the other.
void wrap(QTextLayout &layout, qreal width)
{
    QTextOption option(Qt::AlignLeading);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    // Each line gets the full width and sits directly under the previous one, so boundingRect's
    // height is the sum of the line heights. Breaking anywhere keeps a word longer than the width
    // inside it.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

} // namespace

PresetCard::PresetCard(const CustomDockPreset &preset, QWidget *parent)
    : QAbstractButton(parent)
    , m_preset(preset)
    , m_hoverScale(scaleAnimation(1.0, this))
    , m_clickScale(scaleAnimation(1.03, this))
{
    // To a screen reader the cards are radio buttons, the selected one checked.
    KitAccessibility::setRole(this, QAccessible::RadioButton);
    // Checkable so the checked state, and with it the radio button's state for screen readers, can
    // follow setSelected. The empty nextCheckState keeps clicks from changing it.
    setCheckable(true);
    setAccessibleName(preset.title);
    setAccessibleDescription(preset.description);
    // The ring goes round the card as a selected one is drawn, at 1.03.
    FocusRing::setOutline(this, QMargins(margin - 4, margin - 4, margin - 4, margin - 4), presetCornerRadius * 1.03);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    // The description wraps: a narrower card is taller.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

qreal PresetCard::drawnScale() const
{
    // Each factor is read live, so a repaint during either animation uses both current values.
    return m_hoverScale->currentValue().toReal() * m_clickScale->currentValue().toReal();
}

void PresetCard::setHovered(bool hovered)
{
    // Repeated enter or leave events with no change leave a running animation alone.
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    animateHoverScale(false);
}

void PresetCard::setSelected(bool selected, bool spring)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setChecked(selected);
    animateHoverScale(spring);
    update();
}

void PresetCard::animateHoverScale(bool spring)
{
    // Hover and selection share one scale, so a card that is both still targets 1.03, and leaving
    // a selected card keeps it there.
    const qreal target = m_hovered || m_selected ? 1.03 : 1.0;
    if (spring) {
        QEasingCurve curve;
        curve.setCustomType(&::spring);
        animateTo(m_hoverScale, target, curve, springMs);
    } else {
        animateTo(m_hoverScale, target, QEasingCurve::InOutQuad, easeMs);
    }
}

void PresetCard::setClicked(bool clicked)
{
    if (clicked == m_clicked)
        return;
    m_clicked = clicked;
    // Release animates back to 1.03, the click scale's resting value, not to 1.0.
    animateTo(m_clickScale, clicked ? 0.95 : 1.03, QEasingCurve::InOutQuad, easeMs);
}

QSize PresetCard::sizeHint() const
{
    // With width 280 + 2 × 14 = 308, the height is whatever that width needs.
    const int width = minimumCardWidth + 2 * margin;
    return QSize(width, heightForWidth(width));
}

bool PresetCard::hasHeightForWidth() const
{
    return true;
}

// At least 180 high, and as high as the strip, the title and every line of the description need.
int PresetCard::heightForWidth(int width) const
{
    // Example: width 308 leaves 308 − 28 − 32 = 248 for the description.
    QTextLayout description(m_preset.description, descriptionFont());
    wrap(description, width - 2 * margin - 2 * textInset);
    const qreal text = QFontMetricsF(titleFont()).height() + titleSpacing + description.boundingRect().height();
    // Rounding up keeps a fraction of the last line from being cut off. The 180 floor applies to
    // the card alone, before the margin is added.
    return int(std::ceil(std::max(minimumCardHeight, textTop + text + textInset))) + 2 * margin;
}

QSize PresetCard::minimumSizeHint() const
{
    return QSize(minimumCardWidth + 2 * margin, int(minimumCardHeight) + 2 * margin);
}

void PresetCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card is the widget less the margin on every side. Scaling about its centre keeps it
    // centred while it grows into that margin.
    const QRectF card = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    const qreal scale = drawnScale();
    painter.translate(card.center());
    painter.scale(scale, scale);
    painter.translate(-card.center());

    // Shadow first, so the card's fill covers the shadow's inner part.
    SoftShadow::paint(painter, card, presetCornerRadius, QColor(0, 0, 0, 26), 8, QPointF(0, 4));
    QPainterPath shape;
    shape.addRoundedRect(card, presetCornerRadius, presetCornerRadius);
    painter.fillPath(shape, gray(0.1));

    // The strip has rounded top corners only.
    QPainterPath strip;
    // A rounded rectangle one corner radius taller than the strip, with that lower band removed,
    // leaves rounded top corners and a straight edge at stripHeight.
    strip.addRoundedRect(
        QRectF(card.topLeft(), QSizeF(card.width(), stripHeight + presetCornerRadius)), presetCornerRadius, presetCornerRadius);
    QPainterPath lower;
    lower.addRect(QRectF(card.left(), card.top() + stripHeight, card.width(), presetCornerRadius));
    painter.fillPath(strip.subtracted(lower), m_preset.accentColor());

    const QRectF text = card.adjusted(textInset, textTop, -textInset, -textInset);
    const QFontMetricsF titleMetrics(titleFont());
    painter.setFont(titleFont());
    painter.setPen(Palette::color(QStringLiteral("PrimaryLabel")));
    // Elided to one line, because heightForWidth reserves only one title line.
    painter.drawText(QRectF(text.topLeft(), QSizeF(text.width(), titleMetrics.height())), Qt::AlignLeading,
        titleMetrics.elidedText(m_preset.title, Qt::ElideRight, text.width()));
    painter.setPen(descriptionColour());
    QTextLayout description(m_preset.description, descriptionFont());
    wrap(description, text.width());
    description.draw(&painter, text.topLeft() + QPointF(0, titleMetrics.height() + titleSpacing));

    QPainterPath outline;
    // Inset by half a pixel so the stroke is centred just inside the card's edge.
    outline.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), presetCornerRadius, presetCornerRadius);
    painter.strokePath(outline, QPen(gray(m_selected ? 0.3 : 0.1), m_selected ? 2 : 1));
}

void PresetCard::enterEvent(QEnterEvent *event)
{
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void PresetCard::leaveEvent(QEvent *event)
{
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void PresetCard::changeEvent(QEvent *event)
{
    // Palette colours are looked up at paint time, so a repaint is enough to follow an appearance
    // change.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}
