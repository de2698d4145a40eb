/*
 * Normalises a slider's range and maps between values and track positions. When a positive step is
 * set, values snap to whole steps counted from the lower bound.
 */
#include "kit/controls/SliderScale.h"

#include <algorithm>
#include <cmath>

// Reversed bounds are swapped, and a zero, negative or NaN step becomes 0, which means no
// snapping.
SliderScale::SliderScale(double lower, double upper, double step)
    : m_lower(std::min(lower, upper))
    , m_upper(std::max(lower, upper))
    , m_step(step > 0 ? step : 0)
{
}

int SliderScale::stepCount() const
{
    if (m_step <= 0)
        return 0;
    // The small allowance keeps 1 / 0.05 from landing just below 20.
    return int(std::floor((m_upper - m_lower) / m_step + 1e-9));
}

double SliderScale::fraction(double value) const
{
    if (std::isnan(value) || m_upper <= m_lower)
        return 0;
    return std::clamp((value - m_lower) / (m_upper - m_lower), 0.0, 1.0);
}

double SliderScale::valueAt(double fraction) const
{
    const double clamped = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    const double raw = m_lower + clamped * (m_upper - m_lower);
    if (m_step <= 0)
        return raw;
    // Clamped to the last whole step: on 0 to 10 with step 4, fraction 1 rounds to step 3 (12) and
    // is held at step 2, which is 8.
    const double steps = std::clamp(std::round((raw - m_lower) / m_step), 0.0, double(stepCount()));
    // Rounded to nine decimals so 0.9 + 3 × 0.01 reads 0.93, not 0.92999….
    return std::round((m_lower + steps * m_step) * 1e9) / 1e9;
}
