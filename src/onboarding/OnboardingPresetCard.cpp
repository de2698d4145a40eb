/*
 * Draws one preset as a rounded card that grows and shrinks with two animated scales, mirroring
 * the flow's state rather than keeping its own. Pointer and click events go to the flow. The
 * flow's presetCardChanged for this card's number calls followFlow, which compares the flow's
 * hover, selection and click state with the last ones seen and animates only what changed.
 * paintEvent multiplies the two scales and draws the card about its frame's centre.
 */
#include "onboarding/OnboardingPresetCard.h"

#include "kit/controls/FocusRing.h"
#include "kit/pages/KitAccessibility.h"
#include "kit/style/SoftShadow.h"
#include "onboarding/AnimatedNumber.h"
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSizeF cardSize(280, 180);
constexpr qreal presetCornerRadius = 16;
constexpr qreal stripHeight = 40;
constexpr qreal textPadding = 16;
constexpr qreal grownScale = 1.03;
constexpr qreal clickedScale = 0.95;
// Half the 30 points between cards: room for the enlarged card and its shadow.
constexpr qreal margin = 15;

using CardCurve = AnimatedNumber::Curve;

} // namespace

OnboardingPresetCard::OnboardingPresetCard(const CustomDockPreset &preset, OnboardingFlow &flow, QWidget *parent)
    : FramedCard(cardSize, QMarginsF(margin, margin, margin, margin), parent)
    , m_preset(preset)
    , m_flow(flow)
    , m_hoverScale(new AnimatedNumber(*flow.services().scheduler, 1, this))
    , m_clickScale(new AnimatedNumber(*flow.services().scheduler, grownScale, this))
    , m_wasHovered(flow.isHovered(preset.number))
    , m_wasSelected(flow.selectedPreset() == preset.number)
    , m_wasClicked(flow.isClicked(preset.number))
{
    KitAccessibility::setRole(this, QAccessible::RadioButton);
    setText(preset.title);
    setAccessibleDescription(preset.description);
    setCheckable(true);
    setChecked(m_wasSelected);
    // The ring goes round the card as a selected one is drawn, at 1.03 × 1.03.
    const qreal grown = (grownScale * grownScale - 1) / 2;
    // The ring sits outside the card at its largest scale. Each side grows by (1.03² − 1) / 2 =
    // 0.03045 of the card's size: 8.53 across 280 and 5.48 across 180. That leaves margins of 6.47
    // and 9.52, which round to 6 and 10, with a corner radius of 16 × 1.0609 ≈ 16.97.
    FocusRing::setOutline(this,
        QMarginsF(margin - cardSize.width() * grown, margin - cardSize.height() * grown,
            margin - cardSize.width() * grown, margin - cardSize.height() * grown)
            .toMargins(),
        presetCornerRadius * grownScale * grownScale);
    // Starts from the flow's state at once, without animating. The click scale rests at 1.03, so a
    // card at rest draws at 1 × 1.03.
    m_hoverScale->setValue(m_wasHovered || m_wasSelected ? grownScale : 1);
    m_clickScale->setValue(m_wasClicked ? clickedScale : grownScale);
    for (AnimatedNumber *number : { m_hoverScale, m_clickScale })
        connect(number, &AnimatedNumber::valueChanged, this, qOverload<>(&QWidget::update));
    // The flow signals a card by its number, so each card reacts only to its own.
    connect(&m_flow, &OnboardingFlow::presetCardChanged, this, [this](int number) {
        if (number == m_preset.number)
            followFlow();
    });
    // Hover and click are only reported here; the card's look changes when followFlow runs.
    connect(this, &FramedCard::pointerInsideChanged, this,
        [this](bool inside) { m_flow.setHovered(m_preset.number, inside); });
    connect(this, &FramedCard::clicked, this, [this] { m_flow.selectPreset(m_preset); });
}

// Hovering and clicking ease over 0.3 s; the selection moves with a spring.
void OnboardingPresetCard::followFlow()
{
    const bool hovered = m_flow.isHovered(m_preset.number);
    const bool selected = m_flow.selectedPreset() == m_preset.number;
    const bool clicked = m_flow.isClicked(m_preset.number);
    if (hovered != m_wasHovered || selected != m_wasSelected) {
        // A hover change uses the 0.3 s ease even if the selection changed too; a selection change
        // alone springs.
        const CardCurve curve = hovered != m_wasHovered ? CardCurve::easeInOut(0.3) : CardCurve::spring(0.5);
        // A hovered or selected card stays grown, so deselecting it under the pointer keeps 1.03.
        m_hoverScale->animateTo(hovered || selected ? grownScale : 1, curve);
    }
    if (clicked != m_wasClicked)
        m_clickScale->animateTo(clicked ? clickedScale : grownScale, CardCurve::easeInOut(0.3));
    m_wasHovered = hovered;
    m_wasSelected = selected;
    // nextCheckState does nothing, so the checked state comes only from here and the constructor.
    setChecked(selected);
    m_wasClicked = clicked;
    update();
}

qreal OnboardingPresetCard::hoverScale() const
{
    return m_hoverScale->value();
}

qreal OnboardingPresetCard::clickScale() const
{
    return m_clickScale->value();
}

void OnboardingPresetCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = this->frame();
    const qreal scale = hoverScale() * clickScale();
    // Scales about the frame's centre, so the card grows evenly into its margins.
    painter.translate(frame.center());
    painter.scale(scale, scale);
    painter.translate(-frame.center());

    using namespace OnboardingStyle;
    QPainterPath outline;
    outline.addRoundedRect(frame, presetCornerRadius, presetCornerRadius);
    SoftShadow::paint(painter, frame, presetCornerRadius, withAlpha(Qt::black, 0.1), 8, QPointF(0, 4));
    painter.fillPath(outline, withAlpha(gray(), 0.1));

    // The accent strip: the card's top with its rounded corners, square below.
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(QRectF(frame.topLeft(), QSizeF(frame.width(), stripHeight)), m_preset.accentColor());
    painter.restore();

    const bool selected = m_flow.selectedPreset() == m_preset.number;
    // A selected card gets a stronger border 2 wide; the others get a faint one 1 wide.
    painter.setPen(QPen(withAlpha(gray(), selected ? 0.3 : 0.1), selected ? 2 : 1));
    painter.drawPath(outline);

    // Title and description below the strip and a spacer of 4 (the stack's
    // spacing of 12 on both sides of it).
    const QFont titleFont = OnboardingStyle::font(18, QFont::Bold);
    // The text starts 40 + 28 = 68 below the frame's top and 16 in from the sides and bottom.
    const QRectF text = frame.adjusted(textPadding, stripHeight + 12 + 4 + 12, -textPadding, -textPadding);
    const qreal titleHeight = QFontMetricsF(titleFont).height();
    painter.setFont(titleFont);
    painter.setPen(color(QStringLiteral("PrimaryText")));
    painter.drawText(
        QRectF(text.topLeft(), QSizeF(text.width(), titleHeight)), Qt::AlignLeft | Qt::TextSingleLine, m_preset.title);
    painter.setFont(OnboardingStyle::font(14, QFont::Light));
    painter.setPen(color(QStringLiteral("SecondaryLabel")));
    // The description starts 8 under the title's line and wraps within the rest of the text area.
    painter.drawText(
        text.adjusted(0, titleHeight + 8, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_preset.description);
}
