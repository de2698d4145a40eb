/*
 * Moves a number towards targets over time with one reusable QVariantAnimation that runs from 0 to
 * 1. springTo and easeTo each turn their parameters into a duration and a curve of elapsed seconds
 * and pass both to start. start stops any motion, records the target and, on each tick, places the
 * value between where it stood and the target. With animation off or a zero duration, the value is
 * set at once, and valueChanged is emitted only if it changed. When the animation finishes, the
 * value snaps exactly to the target.
 */
#include "dock/geometry/AnimatedValue.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A spring has settled once its swing is below one percent.
double settleTime(double response, double damping)
{
    // Response 0.5 with damping 0.8 settles after 4.6 × 0.5 / (2π × 0.8), about 0.46 seconds.
    return 4.6 * response / (2 * std::numbers::pi * damping);
}

} // namespace

AnimatedValue::AnimatedValue(double initial, bool animated, QObject *parent)
    : QObject(parent), m_value(initial), m_target(initial), m_animated(animated)
{
}

double AnimatedValue::springStep(double seconds, double response, double dampingFraction)
{
    // A non-positive response counts as already arrived (1). Zero or negative time with a real
    // spring counts as not yet moved (0).
    if (response <= 0 || seconds <= 0)
        return seconds <= 0 && response > 0 ? 0.0 : 1.0;
    // Keeping zeta strictly between 0 and 1 keeps `sqrt(1 - zeta²)` real and non-zero for the
    // underdamped formula.
    const double zeta = std::clamp(dampingFraction, 0.01, 0.99);
    const double omega = 2 * std::numbers::pi / response;
    const double damped = omega * std::sqrt(1 - zeta * zeta);
    const double decay = std::exp(-zeta * omega * seconds);
    // At 0 seconds this gives 1 − 1 × (1 + 0) = 0, and it tends to 1 as the decay shrinks.
    return 1 - decay * (std::cos(damped * seconds) + zeta / std::sqrt(1 - zeta * zeta) * std::sin(damped * seconds));
}

void AnimatedValue::springTo(double target, double response, double dampingFraction)
{
    // A non-finite or non-positive response gives 0 seconds, which makes start jump straight to
    // the target.
    const double seconds = std::isfinite(response) && response > 0 ? settleTime(response, dampingFraction) : 0;
    start(target, seconds, [=](double t) { return springStep(t, response, dampingFraction); });
}

void AnimatedValue::easeTo(double target, double duration)
{
    const double seconds = std::isfinite(duration) && duration > 0 ? duration : 0;
    const QEasingCurve curve(QEasingCurve::InOutQuad);
    // Elapsed seconds over the duration give progress from 0 to 1; start never animates when
    // seconds is 0, so the division only happens for positive durations.
    start(target, seconds, [=](double t) { return curve.valueForProgress(t / seconds); });
}

void AnimatedValue::jumpTo(double target)
{
    start(target, 0, {});
}

void AnimatedValue::start(double target, double seconds, std::function<double(double)> curve)
{
    if (m_animation)
        m_animation->stop();
    m_target = target;
    // Whole milliseconds; a setting of days would keep an animation running needlessly.
    const int milliseconds = int(std::min(seconds, 10.0) * 1000);
    if (!m_animated || milliseconds <= 0) {
        if (m_value != target) {
            m_value = target;
            emit valueChanged();
        }
        return;
    }
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
    }
    // Drops the previous motion's handlers, whose captured start and target are stale, before
    // connecting new ones.
    disconnect(m_animation, &QVariantAnimation::valueChanged, this, nullptr);
    disconnect(m_animation, &QVariantAnimation::finished, this, nullptr);
    // Capturing the current value lets an interrupted motion continue from where it stood instead
    // of restarting.
    const double from = m_value;
    const double span = seconds;
    connect(m_animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant &progress) {
        // Progress times the duration turns the animation's 0–1 back into seconds for the curve. A
        // spring curve can pass 1, so the value can overshoot the target.
        m_value = from + (target - from) * curve(progress.toDouble() * span);
        emit valueChanged();
    });
    // The spring's curve stops just short of 1 at its settle time, so this final step lands
    // exactly on the target.
    connect(m_animation, &QVariantAnimation::finished, this, [this, target] {
        m_value = target;
        emit valueChanged();
    });
    m_animation->setDuration(milliseconds);
    m_animation->start();
}
