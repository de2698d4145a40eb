#include "onboarding/AnimatedBackground.h"

#include "onboarding/AnimatedNumber.h"
#include "onboarding/ImageBlur.h"
#include "onboarding/ImageUpscale.h"
#include "onboarding/OnboardingStyle.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/time/Scheduler.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Each frame repaints and sends the whole window, 2.4 MB at its usual size:
// the slow glow, whose soft edge changes a shade or two between frames, takes
// 10 a second where it moves fastest.
constexpr auto driftFrameInterval = 100ms;
// Where it slows down to turn, frames are fewer, but at least one a second.
constexpr auto longestFrameInterval = 1000ms;
constexpr auto frameIntervalStep = 10ms;
// The glow is blurred at a quarter of the device pixels and drawn scaled up fourfold.
constexpr qreal glowResolution = 0.25;

// Qt's raster engine hands a transformed drawing of more than about 96
// lines to its thread pool, waking its threads for every frame: drawings are
// made in bands of fewer lines, on this thread.
constexpr int band = 64;

const AnimatedBackground::Drift start { QPointF(150, 200), 0.8 };
const AnimatedBackground::Drift end { QPointF(-150, -200), 1.2 };

} // namespace

AnimatedBackground::AnimatedBackground(Scheduler &scheduler, WindowPictures *pictures, QWidget *parent)
    : QWidget(parent)
    , m_scheduler(scheduler)
    , m_pictures(pictures)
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

// How far the glow's edge moves from one drift to another: its centre's way
// and the change of its radius.
qreal AnimatedBackground::edgeMovement(const Drift &from, const Drift &to, qreal radius)
{
    return QLineF(from.offset * from.scale, to.offset * to.scale).length() + std::abs(to.scale - from.scale) * radius;
}

// The glow's radius at scale 1, its soft edge included.
qreal AnimatedBackground::glowRadius() const
{
    return std::min(width(), height()) / 2.0 + 2 * glowBlur;
}

// The next frame is as late as it can be while the glow's edge moves no
// farther than in one 100 ms frame at its fastest: no frame changes the
// picture more than that, and the slow ends of a pass take few frames.
std::chrono::milliseconds AnimatedBackground::nextFrameDelay() const
{
    const qreal radius = glowRadius();
    if (m_largestStep.first != radius) {
        qreal largest = 0;
        const double step = std::chrono::duration<double>(driftFrameInterval).count();
        for (double t = 0; t < passSeconds; t += step / 5)
            largest = std::max(largest, edgeMovement(drift(t), drift(t + step), radius));
        m_largestStep = { radius, largest };
    }
    const double now = driftSeconds();
    const Drift here = drift(now);
    const auto movedAfter = [&](std::chrono::milliseconds delay) {
        return edgeMovement(here, drift(now + std::chrono::duration<double>(delay).count()), radius);
    };
    auto delay = driftFrameInterval;
    while (delay < longestFrameInterval && movedAfter(delay + frameIntervalStep) <= m_largestStep.second)
        delay += frameIntervalStep;
    return delay;
}

void AnimatedBackground::scheduleFrame()
{
    m_tick = m_scheduler.singleShot(nextFrameDelay(), this, [this] {
        WindowSystem::present(m_pictures, this);
        scheduleFrame();
    });
}

void AnimatedBackground::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownSince)
        return;
    m_shownSince = m_scheduler.now();
    scheduleFrame();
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

// The largest circle that fits, red, blurred, drawn at `scale` (the glow's
// resolution in device pixels): made once per size. It is drawn at 20 %, so
// that the picture keeps every shade of its soft edge.
const QImage &AnimatedBackground::glow(qreal scale)
{
    // Qt's blur radius is the reach of the blur, about twice the spread a
    // blur radius names elsewhere.
    const qreal blur = 2 * glowBlur * scale;
    const qreal diameter = std::min(width(), height()) * scale;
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

// The gradient under the glow, and the glow where it stands now, both soft
// enough to be composed at a quarter of the window's device pixels: a frame
// then costs one copy scaled up fourfold instead of a gradient fill and a
// scaled glow, as sharp at any device pixel ratio.
const QImage &AnimatedBackground::backdrop(qreal ratio)
{
    const qreal scale = glowResolution * ratio;
    const QSize size(int(std::ceil(width() * scale)), int(std::ceil(height() * scale)));
    if (m_gradient.size() != size) {
        m_gradient = QImage(size, QImage::Format_RGB32);
        QPainter painter(&m_gradient);
        const QColor background = OnboardingStyle::color(QStringLiteral("OnboardingBackground"));
        painter.fillRect(m_gradient.rect(), OnboardingStyle::color(QStringLiteral("NewBackground")));
        QLinearGradient gradient(0, 0, 0, height() * scale);
        gradient.setColorAt(0, background);
        gradient.setColorAt(1, OnboardingStyle::withAlpha(background, 0.7));
        painter.fillRect(m_gradient.rect(), gradient);
        m_backdrop = QImage(size, QImage::Format_RGB32);
    }

    // Scaled about the centre, the offset along with the circle.
    const Drift now = drift(driftSeconds());
    const QImage &image = glow(scale);
    const QPointF centre = (QRectF(rect()).center() + now.offset * now.scale) * scale;
    const qreal side = image.width() * now.scale;
    QPainter painter(&m_backdrop);
    painter.drawImage(0, 0, m_gradient);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(0.2);
    for (int top = 0; top < size.height(); top += band) {
        painter.setClipRect(0, top, size.width(), band);
        painter.drawImage(QRectF(centre - QPointF(side, side) / 2, QSizeF(side, side)), image);
    }
    return m_backdrop;
}

// The backdrop is scaled up into the device pixels of each part a band at a
// time and drawn as it is, pixel for pixel.
void AnimatedBackground::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    const QImage &image = backdrop(ratio);
    const QRect covered(QPoint(0, 0), image.size() * 4);
    if (m_band.width() < covered.width() || m_band.format() != image.format())
        m_band = QImage(covered.width(), band, image.format());
    QPainter painter(this);
    for (const QRect &part : event->region()) {
        const QRect pixels = QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect() & covered;
        for (int top = pixels.top(); top <= pixels.bottom(); top += band) {
            const QRect rows(pixels.left(), top, pixels.width(), std::min(band, pixels.bottom() + 1 - top));
            ImageUpscale::fourfold(image, rows, m_band);
            painter.drawImage(QRectF(QPointF(rows.topLeft()) / ratio, QSizeF(rows.size()) / ratio), m_band,
                QRect(QPoint(0, 0), rows.size()));
        }
    }
}
