/*
 * Turns a moment into hand angles, a hand angle into a point on the dial, and a background hex
 * text into the clock's set of colours. The angles come from milliseconds into the local day, so
 * each hand also carries the fraction of the next smaller unit. The colours pick dark or light ink
 * by the background's brightest channel.
 */
#include "dock/clock/ClockFace.h"

#include "items/HexColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ClockFace {

HandAngles handAngles(const QDateTime &time, int offsetFromUtc)
{
    constexpr qint64 msecsPerDay = 24 * 3600 * 1000;
    const qint64 local = time.toMSecsSinceEpoch() + qint64(offsetFromUtc) * 1000;
    // C++ keeps the sign in %, so the second modulo pulls a negative local time back into range:
    // -1000 gives 86399000.
    const qint64 intoDay = (local % msecsPerDay + msecsPerDay) % msecsPerDay;
    const double seconds = double(intoDay % 60000) / 1000.0;
    const double minutes = double(intoDay / 60000 % 60) + seconds / 60.0;
    // At 15:30:30 minutes is 30.5, which gives 183 degrees, and hours is 3 + 30.5/60, which gives
    // 105.25 degrees.
    const double hours = double(intoDay / 3600000 % 12) + minutes / 60.0;
    return {hours * 30.0, minutes * 6.0, seconds * 6.0};
}

HandAngles handAngles(const QDateTime &time)
{
    return handAngles(time, time.toLocalTime().offsetFromUtc());
}

QPointF handEnd(double clockSize, double length, double angle)
{
    const double centre = clockSize / 2;
    // Subtracting 90 degrees maps twelve o'clock onto Qt's y-down axis: angle 0 gives -pi/2,
    // straight above the centre.
    const double radians = (angle - 90.0) * std::numbers::pi / 180.0;
    return {centre + length * std::cos(radians), centre + length * std::sin(radians)};
}

double hexColorBrightness(const QString &text)
{
    QString digits = text.trimmed().toUpper();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    if (digits.size() != 6)
        return 0;
    const bool allHex = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
    if (!allHex)
        return 0;
    const uint value = digits.toUInt(nullptr, 16);
    // "#3366CC" gives CC, which is 204, so the brightness is 0.8.
    const uint largest = std::max({(value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff});
    return largest / 255.0;
}

Colors colors(const QString &backgroundHex, const QColor &secondary)
{
    const double brightness = hexColorBrightness(backgroundHex);
    const bool brightBackground = brightness > 0.6;
    const auto withAlpha = [](QColor colour, double alpha) {
        colour.setAlphaF(float(alpha));
        return colour;
    };
    const QColor ink = brightBackground ? QColor(Qt::black) : QColor(Qt::white);
    return {
        colorFromHex(backgroundHex).value_or(QColor(Qt::black)),
        brightness > 0.65 ? withAlpha(Qt::white, 0.1) : withAlpha(secondary, 0.1 * secondary.alphaF()),
        withAlpha(ink, 0.3),
        withAlpha(ink, 0.5),
        ink,
    };
}

} // namespace ClockFace
