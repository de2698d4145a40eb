/*
 * Draws one dock choice as a square card in a FramedCard: a 300-point frame, with margins for
 * growth and shadow. The card is selected when the flow's selectedDock equals its index. An
 * AnimatedNumber eases between 0 and 1 over 0.3 s whenever the flow reports a change, and
 * paintEvent uses it to scale the card up to 105 % and strengthen its colour and shadows. Unlocked
 * cards select themselves when the pointer enters and run their action on click. Locked cards are
 * disabled, never count as selected, and paint at 70 % opacity.
 */
#include "onboarding/DockCard.h"

#include "kit/controls/FocusRing.h"
#include "kit/style/SoftShadow.h"
#include "kit/style/SymbolPainter.h"
#include "onboarding/AnimatedNumber.h"
#include "onboarding/ImageBlur.h"
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingStyle.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal side = 300;
constexpr qreal cardCornerRadius = 16;
constexpr qreal selectedScale = 1.05;
constexpr qreal iconSide = 60;
constexpr qreal contentSpacing = 20;
constexpr qreal descriptionPadding = 10;
// Room around the frame for the enlarged card and its shadow (10 down, radius 10).
constexpr QMarginsF margins(15, 10, 15, 25);

QFont titleFont()
{
    return OnboardingStyle::font(20, QFont::Bold);
}

QFont descriptionFont()
{
    return OnboardingStyle::font(14, QFont::Light);
}

} // namespace

DockCard::DockCard(const Content &content, int dockIndex, bool isLocked, OnboardingFlow &flow,
    std::function<void()> action, QWidget *parent)
    : FramedCard(QSizeF(side, side), margins, parent)
    , m_content(content)
    , m_dockIndex(dockIndex)
    , m_isLocked(isLocked)
    , m_flow(flow)
    , m_action(std::move(action))
    , m_selection(new AnimatedNumber(*flow.services().scheduler, isSelected() ? 1 : 0, this))
{
    setText(content.title);
    setAccessibleDescription(QString(content.description).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
    setEnabled(!isLocked);
    // The ring goes round the card as the selection draws it, grown to 105 %.
    const QMarginsF grown = margins - QMarginsF(1, 1, 1, 1) * (side * (selectedScale - 1) / 2);
    FocusRing::setOutline(this, grown.toMargins(), cardCornerRadius * selectedScale);
    connect(m_selection, &AnimatedNumber::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_flow, &OnboardingFlow::selectedDockChanged, this,
        [this] { m_selection->animateTo(isSelected() ? 1 : 0, AnimatedNumber::Curve::easeInOut(0.3)); });
    // A locked card gets no hover or click handling.
    if (m_isLocked)
        return;
    // Entering the card selects it; leaving it changes nothing.
    connect(this, &FramedCard::pointerInsideChanged, this, [this](bool inside) {
        if (inside)
            m_flow.setSelectedDock(m_dockIndex);
    });
    connect(this, &FramedCard::clicked, this, [this] { m_action(); });
}

bool DockCard::isSelected() const
{
    // A locked card is never selected, even when the flow's index matches it.
    return !m_isLocked && m_flow.selectedDock() == m_dockIndex;
}

QImage DockCard::drawnContent(Parts parts) const
{
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(side, side) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);

    // Symbol, title and description, one under the other, centred in the frame.
    const qreal textWidth = side - 2 * descriptionPadding;
    const QFontMetricsF titleMetrics(titleFont());
    const QRectF descriptionBounds
        = QFontMetricsF(descriptionFont())
              .boundingRect(QRectF(0, 0, textWidth, side), Qt::AlignHCenter | Qt::TextWordWrap, m_content.description);
    // The height of the whole stack; top then centres it in the square.
    const qreal height
        = iconSide + contentSpacing + titleMetrics.height() + contentSpacing + descriptionBounds.height();
    const qreal top = (side - height) / 2;
    const QRectF icon((side - iconSide) / 2, top, iconSide, iconSide);
    const QRectF title(0, icon.bottom() + contentSpacing, side, titleMetrics.height());
    const QRectF description(
        descriptionPadding, title.bottom() + contentSpacing, textWidth, descriptionBounds.height());

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (parts & Icon)
        SymbolPainter::paint(painter, icon, m_content.icon, Qt::white);
    if (parts & Title) {
        painter.setPen(Qt::white);
        painter.setFont(titleFont());
        painter.drawText(title, Qt::AlignHCenter | Qt::TextSingleLine, m_content.title);
    }
    if (parts & Description) {
        painter.setPen(OnboardingStyle::withAlpha(Qt::white, 0.8));
        painter.setFont(descriptionFont());
        painter.drawText(description, Qt::AlignHCenter | Qt::TextWordWrap, m_content.description);
    }
    return image;
}

// The content and its shadows (the symbol's radius 5, the title's 2; the
// description has none), drawn once.
const QImage &DockCard::picture()
{
    // The picture is rebuilt when the device pixel ratio changes, so it matches the screen the
    // card is on.
    if (!m_picture.isNull() && m_picture.devicePixelRatio() == devicePixelRatioF())
        return m_picture;
    const QColor shadow(0, 0, 0, 84);
    const qreal ratio = devicePixelRatioF();
    // The layers go symbol shadow, then title shadow, then all the content on top; the description
    // casts no shadow.
    m_picture = ImageBlur::shadow(drawnContent(Icon), shadow, 5 * ratio);
    QPainter painter(&m_picture);
    painter.drawImage(QPointF(0, 0), ImageBlur::shadow(drawnContent(Title), shadow, 2 * ratio));
    painter.drawImage(QPointF(0, 0), drawnContent(Icon | Title | Description));
    return m_picture;
}

void DockCard::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ignored keys travel up to the parent widget, whose handler deals with the selection and
        // the choice.
        event->ignore();
        break;
    default:
        FramedCard::keyPressEvent(event);
    }
}

void DockCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_isLocked)
        painter.setOpacity(0.7);

    const qreal selection = m_selection->value();
    const QRectF frame = this->frame();
    // A selection of 0.5 gives a scale of 1.025.
    const qreal scale = 1 + (selectedScale - 1) * selection;
    painter.translate(frame.center());
    painter.scale(scale, scale);
    // Translating to the centre and back scales the card about its centre, so it grows evenly on
    // every side.
    painter.translate(-frame.center());

    // The page's shadow, then the card's own in its colour; both as strong as the card's colour is.
    const qreal backgroundOpacity = 0.1 + 0.9 * selection;
    SoftShadow::paint(
        painter, frame, cardCornerRadius, OnboardingStyle::withAlpha(Qt::black, 0.33 * backgroundOpacity), 10, QPointF());
    SoftShadow::paint(painter, frame, cardCornerRadius,
        OnboardingStyle::withAlpha(m_content.backgroundColor, 0.5 * backgroundOpacity), 10, QPointF(0, 10));
    QPainterPath outline;
    outline.addRoundedRect(frame, cardCornerRadius, cardCornerRadius);
    painter.fillPath(outline, OnboardingStyle::withAlpha(m_content.backgroundColor, backgroundOpacity));
    painter.setPen(QPen(OnboardingStyle::withAlpha(OnboardingStyle::gray(), 0.3), 1));
    painter.drawPath(outline);

    // The cached picture is scaled along with the card, so smooth filtering keeps its edges soft.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frame.topLeft(), picture());
}
