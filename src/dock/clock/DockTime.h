#pragma once

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QString>

// The text and typography of the dock's digital clock.
namespace DockTime {

// The time, and with `showDate` the weekday and day before it, in a fixed
// pattern ("EEE d, HH.mm"): the order is the same in every language, while the
// weekday and the AM/PM marker follow `locale`.
QString formattedDockTime(const QDateTime &time, const QLocale &locale, bool showDate, bool use12HourFormat,
                          bool colonInsteadOfDot);

// "Light", "Regular", "Semibold", "Bold" or "Heavy"; anything else is regular.
QFont::Weight dockTimeFontWeight(const QString &name);

// The label's font: `design` is "Serif", "Monospaced", "Rounded" or "Default".
QFont dockTimeFont(double pixelSize, const QString &weight, const QString &design, bool italic);

// "Start" leads, "Center" centres, anything else trails.
Qt::Alignment timeAlignment(const QString &name);

} // namespace DockTime
