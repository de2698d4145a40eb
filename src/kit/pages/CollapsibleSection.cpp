/*
 * A card holding a Header button and a Body clipper in a column inside shadow margins, with the
 * header raised above the body. A QVariantAnimation with a spring easing drives one progress value
 * between 0 and 1, and setProgress passes it on to the header's chevron and corners, the body's
 * height and visibility, and an opacity effect that exists only mid-motion. The spring overshoots
 * a little, so the body takes the raw value while the header and the fade clamp it. toggle starts
 * from the current value, so a click during the motion turns it back without a jump.
 */
#include "kit/pages/CollapsibleSection.h"

#include "kit/controls/Divider.h"
#include "kit/controls/FocusRing.h"
#include "kit/style/KitFont.h"
#include "kit/style/SoftShadow.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal cardRadius = 12;
constexpr qreal sectionShadowRadius = 5;
const QPointF sectionShadowOffset(0, 2);
constexpr qreal chevronSize = 14;

// The card leaves room around itself for its shadow.
const QMargins shadowMargins(5, 3, 5, 7);

// A spring of response 0.3 s and damping fraction 0.8, which settles within
// half a second: x(t) = 1 − e^(−ζω t)(cos ω_d t + ζω/ω_d sin ω_d t).
constexpr int springDurationMs = 500;

// Maps the animation's linear time fraction to the spring's position. With ω = 2π/0.3 ≈ 20.9 and ζ
// = 0.8 the damped frequency is about 12.6, the peak passes the end by about 1.5 percent, and at
// 0.5 s the term still left is about 0.0002.
qreal spring(qreal progress)
{
    // The formula never reaches exactly 1, so the last frame is pinned to the end value.
    if (progress >= 1)
        return 1;
    constexpr qreal damping = 0.8;
    const qreal omega = 2 * M_PI / 0.3;
    const qreal dampedOmega = omega * std::sqrt(1 - damping * damping);
    // The time fraction is turned into seconds: 0.5 gives 0.25 s.
    const qreal t = progress * springDurationMs / 1000.0;
    return 1 - std::exp(-damping * omega * t)
                   * (std::cos(dampedOmega * t) + damping * omega / dampedOmega * std::sin(dampedOmega * t));
}

} // namespace

// The header: title, flexible space and a chevron that turns to point down
// while the section opens. It covers the content sliding in under it.
class CollapsibleSection::Header : public QAbstractButton {
    Q_OBJECT
public:
    // The title is kept apart from the button's text, where an "&" (as in
    // "Borders & Spacing") would make a keyboard shortcut.
    explicit Header(const QString &title, QWidget *parent)
        : QAbstractButton(parent)
        , m_title(title)
    {
        // The button's text stays empty, so the accessible name is given here.
        setAccessibleName(title);
        setFont(KitFont::system(13, QFont::DemiBold));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        FocusRing::setCornerRadius(this, cardRadius);
    }

    void setOpening(qreal progress)
    {
        m_progress = progress;
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // Width is the title plus the 14 chevron, the 8 gap and 20 on either side; height is the
        // taller of text and chevron plus 16 above and below.
        return QSizeF(metrics.horizontalAdvance(m_title) + chevronSize + 2 * 20 + 8,
                      std::max(metrics.height(), chevronSize) + 2 * 16)
            .toSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The card's rounded top, and its rounded bottom while nothing is open below.
        QPainterPath shape;
        // While open or opening, the shape reaches one radius below the widget and the clip cuts
        // its lower corners away, leaving a square bottom that meets the body.
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, m_progress > 0 ? cardRadius : 0), cardRadius,
                             cardRadius);
        painter.setClipRect(rect());
        painter.fillPath(shape, Palette::color(QStringLiteral("NewBackgroundLighter")));

        const QRectF content = QRectF(rect()).adjusted(20, 16, -20, -16);
        painter.setFont(font());
        painter.setPen(Palette::color(QStringLiteral("PrimaryLabel")));
        // The title's rect stops short of the chevron and its gap, so a long title does not run
        // under it.
        painter.drawText(content.adjusted(0, 0, -(chevronSize + 8), 0), Qt::AlignLeading | Qt::AlignVCenter,
                         m_title);

        const QPointF centre(isRightToLeft() ? content.left() + chevronSize / 2 : content.right() - chevronSize / 2,
                             content.center().y());
        painter.translate(centre);
        // At full progress both chevrons point down: the right one turns 90° clockwise, the left
        // one in right-to-left turns 90° the other way.
        painter.rotate(90 * m_progress * (isRightToLeft() ? -1 : 1));
        const QString symbol = isRightToLeft() ? QStringLiteral("chevron.left") : QStringLiteral("chevron.right");
        SymbolPainter::paint(painter, QRectF(-chevronSize / 2, -chevronSize / 2, chevronSize, chevronSize), symbol,
                             Palette::color(QStringLiteral("SecondaryLabel")));
    }

private:
    QString m_title;
    qreal m_progress = 0;
};

// Clips the divider and the padded content to the height the animation has
// reached, sliding them down from under the header as it grows.
class CollapsibleSection::Body : public QWidget {
public:
    // m_inner belongs to no layout of the body; placeInner sets its geometry by hand.
    Body(QWidget *content, QWidget *parent)
        : QWidget(parent)
        , m_inner(new QWidget(this))
    {
        auto *column = new QVBoxLayout(m_inner);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new Divider);
        auto *padded = new QVBoxLayout;
        padded->setContentsMargins(20, 16, 20, 16);
        padded->setSpacing(16);
        padded->addWidget(content);
        column->addLayout(padded);
        // The filter passes on the inner column's LayoutRequest, which a layout of the body would
        // otherwise have handled.
        m_inner->installEventFilter(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QWidget *inner() const { return m_inner; }

    int fullHeight(int width) const
    {
        // Content that wraps, such as a WrappedLabel, reports its height for the given width;
        // other content gives its size hint.
        return m_inner->hasHeightForWidth() ? m_inner->heightForWidth(width) : m_inner->sizeHint().height();
    }

    void setProgress(qreal progress)
    {
        m_progress = progress;
        updateGeometry();
        placeInner();
    }

    QSize sizeHint() const override
    {
        // Before the body has been given a width it measures at the inner column's own preferred
        // width.
        const int full = fullHeight(width() > 0 ? width() : m_inner->sizeHint().width());
        // Height is the full height scaled by progress and rounded up: 200 at 0.5 gives 100, and
        // an undershoot below 0 gives 0.
        return {m_inner->sizeHint().width(), int(std::ceil(std::max<qreal>(0, m_progress) * full))};
    }
    QSize minimumSizeHint() const override { return {m_inner->minimumSizeHint().width(), sizeHint().height()}; }
    bool hasHeightForWidth() const override { return m_inner->hasHeightForWidth(); }
    int heightForWidth(int width) const override
    {
        return int(std::ceil(std::max<qreal>(0, m_progress) * fullHeight(width)));
    }

protected:
    void resizeEvent(QResizeEvent *) override { placeInner(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The inner column is placed by hand, not by a layout of this body:
        // when its rows change (one shown or left out) the body takes its new height.
        if (watched == m_inner && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            placeInner();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void placeInner()
    {
        const int full = fullHeight(width());
        // Anchored to the bottom: with height 100 and full 200 the column sits at y −100, so its
        // top is cut off and it seems to slide down from under the header.
        m_inner->setGeometry(0, height() - full, width(), full);
    }

    QWidget *m_inner;
    qreal m_progress = 0;
};

CollapsibleSection::CollapsibleSection(const QString &title, QWidget *content, bool first, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_isExpanded(first)
    , m_header(new Header(title, this))
    , m_body(new Body(content, this))
    , m_animation(new QVariantAnimation(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(shadowMargins);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_body);
    m_header->raise();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QEasingCurve curve;
    curve.setCustomType(spring);
    m_animation->setEasingCurve(curve);
    m_animation->setDuration(springDurationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toReal()); });
    // Snaps to exactly 0 or 1 at the end, so the fade is removed and a closed body hides.
    connect(m_animation, &QVariantAnimation::finished, this, [this] { setProgress(m_isExpanded ? 1 : 0); });
    connect(m_header, &QAbstractButton::clicked, this, &CollapsibleSection::toggle);
    // The starting state is set at once, without animating.
    setProgress(m_isExpanded ? 1 : 0);
}

QWidget *CollapsibleSection::header() const
{
    return m_header;
}

// Also while the section is being made: Qt's accessibility asks as the
// header takes its name.
CollapsibleSection *CollapsibleSection::ofHeader(const QWidget *widget)
{
    // A header is only ever made with its section as parent, so its parent widget is that section.
    return qobject_cast<const Header *>(widget) ? qobject_cast<CollapsibleSection *>(widget->parentWidget()) : nullptr;
}

QWidget *CollapsibleSection::body() const
{
    return m_body;
}

void CollapsibleSection::toggle()
{
    m_isExpanded = !m_isExpanded;
    QAccessible::State opened;
    opened.expanded = true;
    // Both flags are marked because the event lists which states changed, not their values; one
    // toggle changes both.
    opened.collapsed = true;
    QAccessibleStateChangeEvent announcement(m_header, opened);
    QAccessible::updateAccessibility(&announcement);
    // A running motion is reversed from where it stands: closing at 0.6, a click runs 0.6 to 1
    // over the full 500 ms.
    const qreal current = m_animation->state() == QAbstractAnimation::Running ? m_animation->currentValue().toReal()
                                                                             : (m_isExpanded ? 0 : 1);
    m_animation->stop();
    m_animation->setStartValue(current);
    m_animation->setEndValue(m_isExpanded ? 1.0 : 0.0);
    m_animation->start();
}

void CollapsibleSection::setProgress(qreal progress)
{
    // The header gets a clamped value because the spring can run past 1 or below 0.
    m_header->setOpening(std::clamp<qreal>(progress, 0, 1));
    m_body->setProgress(progress);
    // Hidden at 0 so the layout gives it no room and nothing inside it takes focus.
    m_body->setVisible(progress > 0);
    const bool settled = progress == 0 || progress == 1;
    if (settled) {
        // The fade only costs while it shows.
        if (m_fade) {
            // Setting a null effect deletes the installed one, so only the pointer is cleared
            // here.
            m_body->inner()->setGraphicsEffect(nullptr);
            m_fade = nullptr;
        }
        return;
    }
    if (!m_fade) {
        // The inner column, not the body, is faded, so its divider fades with the rows.
        m_fade = new QGraphicsOpacityEffect;
        m_body->inner()->setGraphicsEffect(m_fade);
    }
    // Opacity follows progress: a half-open body is half transparent.
    m_fade->setOpacity(std::clamp<qreal>(progress, 0, 1));
}

void CollapsibleSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).marginsRemoved(QMarginsF(shadowMargins));
    // The shadow is painted first and the card over it; alpha 13 is about 5 percent black.
    SoftShadow::paint(painter, card, cardRadius, QColor(0, 0, 0, 13), sectionShadowRadius, sectionShadowOffset);
    QPainterPath shape;
    shape.addRoundedRect(card, cardRadius, cardRadius);
    painter.fillPath(shape, Palette::color(QStringLiteral("NewBackgroundLighter")));
}

void CollapsibleSection::changeEvent(QEvent *event)
{
    // The card's colour is looked up at paint time, so a palette change only needs a repaint.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QWidget::changeEvent(event);
}

#include "CollapsibleSection.moc"
