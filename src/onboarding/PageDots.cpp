/*
 * Draws a row of dots whose size and colour each follow one animated emphasis: 1 for the current
 * page, 0 for the others. setCurrent animates all of them at once, and each step repaints.
 */
#include "onboarding/PageDots.h"

#include "onboarding/AnimatedNumber.h"
#include "onboarding/OnboardingStyle.h"

#include <QPainter>

namespace {

constexpr qreal spacing = 8;
constexpr qreal smallDiameter = 8;
constexpr qreal largeDiameter = 12;

// Mixes every channel, alpha included, in a straight line: t = 0 gives from, and 1 gives to.
QColor mixed(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
        float(from.greenF() + (to.greenF() - from.greenF()) * t), float(from.blueF() + (to.blueF() - from.blueF()) * t),
        float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

PageDots::PageDots(Scheduler &scheduler, int count, int current, QWidget *parent)
    : QWidget(parent)
{
    for (int dot = 0; dot < count; ++dot) {
        auto *emphasis = new AnimatedNumber(scheduler, dot == current ? 1 : 0, this);
        connect(emphasis, &AnimatedNumber::valueChanged, this, qOverload<>(&QWidget::update));
        m_emphasis.append(emphasis);
    }
    // Fixes the size after the loop because sizeHint counts the dots: four give 12 + 3 × (8 + 8) =
    // 60 by 12.
    setFixedSize(sizeHint());
}

void PageDots::setCurrent(int current)
{
    // A current outside the range sends every dot to 0.
    for (qsizetype dot = 0; dot < m_emphasis.size(); ++dot)
        m_emphasis.at(dot)->animateTo(dot == current ? 1 : 0, AnimatedNumber::Curve::spring(0.5));
}

qreal PageDots::diameter(int dot) const
{
    return smallDiameter + (largeDiameter - smallDiameter) * m_emphasis.at(dot)->value();
}

QSize PageDots::sizeHint() const
{
    const qsizetype count = m_emphasis.size();
    return QSizeF(largeDiameter + (count - 1) * (smallDiameter + spacing), largeDiameter).toSize();
}

void PageDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor other = OnboardingStyle::withAlpha(OnboardingStyle::gray(), 0.3);
    const QColor current = OnboardingStyle::red();
    qreal x = 0;
    for (int dot = 0; dot < int(m_emphasis.size()); ++dot) {
        const qreal d = diameter(dot);
        painter.setBrush(mixed(other, current, m_emphasis.at(dot)->value()));
        // Each dot is centred in the height and placed after the previous dot's diameter plus 8.
        painter.drawEllipse(QRectF(x, (height() - d) / 2, d, d));
        x += d + spacing;
    }
}
