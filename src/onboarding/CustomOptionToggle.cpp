/*
 * Builds a checkable row: symbol, title, wrapped description, and a check picture at the right,
 * over a rounded fill that is tinted red while checked. nextCheckState does nothing, so a click
 * emits the button's signals but leaves the state unchanged. The owner answers through setOn,
 * which sets the checked state and redraws the check picture.
 */
#include "onboarding/CustomOptionToggle.h"

#include "kit/controls/FocusRing.h"
#include "kit/controls/PlainLabel.h"
#include "kit/style/SymbolPainter.h"
#include "onboarding/ImageBlur.h"
#include "onboarding/OnboardingStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal toggleCornerRadius = 12;
constexpr int symbolSide = 20;
// The check is a body-sized symbol drawn at 120 %.
constexpr qreal checkSize = 16 * 1.2;
constexpr qreal checkShadowRadius = 5;

QLabel *textLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    QLabel *label = PlainLabel::create(text, font, parent);
    // Inside a button a label would take the button's text colour.
    label->setForegroundRole(QPalette::WindowText);
    PlainLabel::setColour(label, colour);
    return label;
}

// The check or the circle, with the shadow it casts while on, in a square
// that leaves room for the shadow.
QPixmap checkPicture(bool on, qreal ratio)
{
    // The side is 19.2 + 20 = 39.2 points, which leaves 10 points around the symbol for a shadow
    // of radius 5.
    const qreal side = checkSize + 4 * checkShadowRadius;
    QImage picture((QSizeF(side, side) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const QRectF symbolRect((side - checkSize) / 2, (side - checkSize) / 2, checkSize, checkSize);
    const QString symbol = on ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
    const QColor colour = on ? OnboardingStyle::green() : OnboardingStyle::gray();
    QPainter painter(&picture);
    if (on) {
        // The copy is still transparent. The symbol is painted into it alone to cast the shadow,
        // then painted again over that shadow in the same rect.
        QImage alone = picture;
        {
            QPainter symbolPainter(&alone);
            SymbolPainter::paint(symbolPainter, symbolRect, symbol, colour);
        }
        painter.drawImage(QPointF(0, 0), ImageBlur::shadow(alone, QColor(0, 0, 0, 84), checkShadowRadius * ratio));
    }
    SymbolPainter::paint(painter, symbolRect, symbol, colour);
    painter.end();
    return QPixmap::fromImage(picture);
}

} // namespace

CustomOptionToggle::CustomOptionToggle(const Option &option, QWidget *parent)
    : QAbstractButton(parent)
    , m_option(option)
    , m_icon(new QLabel(this))
    , m_check(new QLabel(this))
{
    setText(option.title);
    setAccessibleDescription(option.description);
    setCheckable(true);
    FocusRing::setCornerRadius(this, toggleCornerRadius);
    auto *layout = new QHBoxLayout(this);
    // The check's picture leaves room for its shadow, which is not part of
    // the row's padding.
    const int horizontal = OnboardingStyle::defaultPadding + 12;
    // The check picture carries 10 points of transparent room on each side. Taking them off the
    // right margin puts the visible circle at the same distance from the edge as the icon on the
    // left.
    const int checkRoom = 2 * int(checkShadowRadius);
    layout->setContentsMargins(
        horizontal, OnboardingStyle::defaultPadding, horizontal - checkRoom, OnboardingStyle::defaultPadding);
    layout->setSpacing(20);

    m_icon->setFixedSize(symbolSide, symbolSide);
    layout->addWidget(m_icon);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(5);
    texts->addWidget(textLabel(option.title, OnboardingStyle::font(14), Qt::white, this));
    QLabel *description
        = textLabel(option.description, OnboardingStyle::font(12, QFont::Light), OnboardingStyle::gray(), this);
    description->setWordWrap(true);
    texts->addWidget(description);
    layout->addLayout(texts, 1);

    // ceil(39.2) gives a 40-point label, so the picture is never clipped.
    const int checkSide = int(std::ceil(checkSize + 4 * checkShadowRadius));
    m_check->setFixedSize(checkSide, checkSide);
    layout->addWidget(m_check);

    // The icon is drawn once, at the ratio the widget has while being built.
    m_icon->setPixmap(SymbolPainter::pixmap(option.icon, Qt::white, symbolSide, devicePixelRatioF()));
    updateCheck();
}

void CustomOptionToggle::setOn(bool on)
{
    // Setting the same value again neither changes the state nor redraws the picture.
    if (on == isChecked())
        return;
    setChecked(on);
    updateCheck();
}

void CustomOptionToggle::updateCheck()
{
    m_check->setPixmap(checkPicture(isChecked(), devicePixelRatioF()));
}

void CustomOptionToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-point inset puts the 1-point border on whole pixels instead of straddling the edge.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toggleCornerRadius, toggleCornerRadius);
    // The fill shows the checked state; the thin border is the same either way.
    painter.fillPath(outline,
        isChecked() ? OnboardingStyle::withAlpha(OnboardingStyle::red(), 0.3)
                    : OnboardingStyle::withAlpha(Qt::black, 0.4));
    painter.setPen(QPen(OnboardingStyle::withAlpha(Qt::white, 0.1), 1));
    painter.drawPath(outline);
}
