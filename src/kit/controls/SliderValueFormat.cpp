#include "kit/controls/SliderValueFormat.h"

#include <cmath>
#include <limits>

SliderValueFormat::SliderValueFormat(bool whole, int digits)
    : m_whole(whole)
    , m_digits(digits)
{
}

SliderValueFormat SliderValueFormat::fractionDigits(int digits)
{
    return {false, std::max(0, digits)};
}

SliderValueFormat SliderValueFormat::wholeNumber()
{
    return {true, 0};
}

QString SliderValueFormat::text(double value, const QLocale &locale) const
{
    if (!std::isfinite(value))
        return locale.toString(value);
    if (!m_whole)
        return locale.toString(value, 'f', m_digits);
    // Cut toward zero; values beyond the 64-bit range stop at its ends
    // instead of overflowing the conversion.
    constexpr double limit = 9223372036854774784.0; // largest double below 2^63
    const double truncated = std::trunc(std::clamp(value, -limit, limit));
    return QString::number(qint64(truncated));
}
