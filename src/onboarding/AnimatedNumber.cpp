/*
 * Moves a value from m_from to m_to along a Curve, reading time only from the scheduler. animateTo
 * records the start and schedules a tick each frame. value() scales the distance by the curve's
 * progress at the elapsed time, and tick stops the repetition once the curve's length has passed.
 * With no tick scheduled the value is simply m_to, so stopping alone settles it at the target.
 */
#include "onboarding/AnimatedNumber.h"

#include <QEasingCurve>

#include <cmath>
#include <numbers>

namespace {

// (1 + x)·e^−x, the critically damped spring's remaining distance, falls below
// a thousandth at this x.
constexpr double springRestPhase = 9.23;

double springFrequency(double response)
{
    // A response of 0.5 s gives 4π ≈ 12.57 per second, so length() comes to 9.23 / 12.57 ≈ 0.73 s.
    return 2 * std::numbers::pi / response;
}

} // namespace

double AnimatedNumber::Curve::progress(double elapsed) const
{
    if (seconds <= 0 || elapsed >= length())
        return 1;
    if (elapsed <= 0)
        return 0;
    switch (kind) {
    case Kind::EaseInOut:
        return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(elapsed / seconds);
    case Kind::EaseOut:
        return QEasingCurve(QEasingCurve::OutQuad).valueForProgress(elapsed / seconds);
    case Kind::Spring: {
        const double x = springFrequency(seconds) * elapsed;
        // At x = 1 this is 1 − 2/e ≈ 0.26. It only reaches 1 in the limit, which is why length()
        // cuts it off at springRestPhase.
        return 1 - (1 + x) * std::exp(-x);
    }
    }
    return 1;
}

double AnimatedNumber::Curve::length() const
{
    if (seconds <= 0)
        return 0;
    return kind == Kind::Spring ? springRestPhase / springFrequency(seconds) : seconds;
}

AnimatedNumber::AnimatedNumber(Scheduler &scheduler, double value, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_from(value)
    , m_to(value)
{
}

double AnimatedNumber::value() const
{
    if (!m_tick)
        return m_to;
    return m_from + (m_to - m_from) * m_curve.progress(elapsed());
}

void AnimatedNumber::animateTo(double target, Curve curve)
{
    // Read before stop(), which clears m_tick; after that, value() would return the old target
    // instead of the point mid-flight.
    const double from = value();
    stop();
    m_from = from;
    m_to = target;
    if (from == target)
        return;
    // A zero-length curve jumps: stop() already cleared the tick, so value() now returns the
    // target, and listeners get one signal.
    if (curve.length() <= 0) {
        emit valueChanged();
        return;
    }
    m_curve = curve;
    m_start = m_scheduler.now();
    m_tick = m_scheduler.repeating(frameInterval, this, [this] { tick(); });
}

void AnimatedNumber::setValue(double value)
{
    const bool changed = value != this->value();
    stop();
    m_from = m_to = value;
    if (changed)
        emit valueChanged();
}

double AnimatedNumber::elapsed() const
{
    return double(m_start.msecsTo(m_scheduler.now())) / 1000.0;
}

void AnimatedNumber::tick()
{
    // The final tick still emits after stop(), so listeners read value() exactly at m_to.
    if (elapsed() >= m_curve.length())
        stop();
    emit valueChanged();
}

void AnimatedNumber::stop()
{
    if (m_tick)
        m_scheduler.cancel(*m_tick);
    m_tick.reset();
}
