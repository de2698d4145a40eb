#include "onboarding/AnimatedBackground.h"

#include "onboarding/AnimatedNumber.h"
#include "onboarding/ImageBlur.h"
#include "onboarding/OnboardingStyle.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// A slow, soft glow looks smooth at 20 frames a second, and each frame
// repaints the whole window.
constexpr auto driftFrameInterval = 50ms;
// The glow is blurred at a quarter of its size and drawn scaled up.
constexpr qreal glowResolution = 0.25;

const AnimatedBackground::Drift start { QPointF(150, 200), 0.8 };
const AnimatedBackground::Drift end { QPointF(-150, -200), 1.2 };

} // namespace

AnimatedBackground::AnimatedBackground(QWidget *parent)
    : QWidget(parent)
    , m_scheduler(Platform::scheduler())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

AnimatedBackground::Drift AnimatedBackground::drift(double seconds)
{
    const double passes = std::max(0.0, seconds) / passSeconds;
    const double pass = std::floor(passes);
    const double eased = AnimatedNumber::Curve::easeInOut(1).progress(passes - pass);
    // Every other pass runs backwards.
    const double t = std::fmod(pass, 2.0) == 0 ? eased : 1 - eased;
    return { start.offset + (end.offset - start.offset) * t, start.scale + (end.scale - start.scale) * t };
}

double AnimatedBackground::driftSeconds() const
{
    if (!m_shownSince)
        return m_driftBefore;
    return m_driftBefore + double(m_shownSince->msecsTo(m_scheduler.now())) / 1000.0;
}

void AnimatedBackground::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownSince)
        return;
    m_shownSince = m_scheduler.now();
    m_tick = m_scheduler.repeating(driftFrameInterval, this, [this] { update(); });
}

void AnimatedBackground::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!m_shownSince)
        return;
    m_driftBefore = driftSeconds();
    m_shownSince.reset();
    m_scheduler.cancel(m_tick);
}

// The largest circle that fits, red, blurred: made once per size. It is
// drawn at 20 %, so that the picture keeps every shade of its soft edge.
const QImage &AnimatedBackground::glow()
{
    // Qt's blur radius is the reach of the blur, about twice the spread a
    // blur radius names elsewhere.
    const qreal blur = 2 * glowBlur * glowResolution;
    const qreal diameter = std::min(width(), height()) * glowResolution;
    const qreal margin = 2 * blur;
    const int side = int(std::ceil(diameter + 2 * margin));
    if (m_glow.width() == side)
        return m_glow;
    QImage disk(side, side, QImage::Format_ARGB32_Premultiplied);
    disk.fill(Qt::transparent);
    {
        QPainter painter(&disk);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(OnboardingStyle::red());
        painter.drawEllipse(QRectF(margin, margin, diameter, diameter));
    }
    m_glow = ImageBlur::blurred(disk, blur);
    return m_glow;
}

void AnimatedBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = OnboardingStyle::color(QStringLiteral("OnboardingBackground"));
    painter.fillRect(rect(), OnboardingStyle::color(QStringLiteral("NewBackground")));
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, background);
    gradient.setColorAt(1, OnboardingStyle::withAlpha(background, 0.7));
    painter.fillRect(rect(), gradient);

    // Scaled about the centre, the offset along with the circle.
    const Drift now = drift(driftSeconds());
    const QImage &image = glow();
    const QPointF centre = QRectF(rect()).center() + now.offset * now.scale;
    const qreal side = image.width() / glowResolution * now.scale;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(0.2);
    painter.drawImage(QRectF(centre - QPointF(side, side) / 2, QSizeF(side, side)), image);
}
