#pragma once

#include <QColor>
#include <QDateTime>
#include <QPointF>
#include <QString>

// The geometry and colours of the dock's analogue clock.
namespace ClockFace {

// Angles in degrees, clockwise from twelve o'clock. The second hand sweeps.
struct HandAngles {
    double hour = 0;
    double minute = 0;
    double second = 0;
};
// At `time` on a wall clock `offsetFromUtc` seconds ahead of UTC.
HandAngles handAngles(const QDateTime &time, int offsetFromUtc);
// At `time` on the local wall clock.
HandAngles handAngles(const QDateTime &time);

// Where a hand of `length` at `angle` degrees ends, in a clock `clockSize` square.
QPointF handEnd(double clockSize, double length, double angle);

// The brightness (largest of red, green and blue, 0 to 1) of a colour written as
// six hex digits, with or without "#" and blanks around; 0 for any other text.
double hexColorBrightness(const QString &text);

struct Colors {
    QColor faceCenter;
    QColor faceRim;
    QColor rim;
    QColor ticks;
    QColor hands;

    bool operator==(const Colors &other) const = default;
};
// The face fades from the dock's background colour (black when the text is not
// a colour) to a faint light or secondary rim; hands and ticks are dark on a
// bright background, light otherwise.
Colors colors(const QString &backgroundHex, const QColor &secondary);

} // namespace ClockFace
