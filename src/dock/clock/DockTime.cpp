#include "dock/clock/DockTime.h"

#include <QFontDatabase>

namespace DockTime {

QString formattedDockTime(const QDateTime &time, const QLocale &locale, bool showDate, bool use12HourFormat,
                          bool colonInsteadOfDot)
{
    // "Ap" is the locale's own AM/PM text, case unchanged.
    QString pattern = use12HourFormat ? QStringLiteral("hh.mm Ap") : QStringLiteral("HH.mm");
    if (colonInsteadOfDot)
        pattern.replace(QLatin1Char('.'), QLatin1Char(':'));
    if (showDate)
        pattern.prepend(QStringLiteral("ddd d, "));
    return locale.toString(time, pattern);
}

QFont::Weight dockTimeFontWeight(const QString &name)
{
    if (name == QLatin1String("Light"))
        return QFont::Light;
    if (name == QLatin1String("Semibold"))
        return QFont::DemiBold;
    if (name == QLatin1String("Bold"))
        return QFont::Bold;
    if (name == QLatin1String("Heavy"))
        return QFont::ExtraBold;
    return QFont::Normal;
}

QFont dockTimeFont(double pixelSize, const QString &weight, const QString &design, bool italic)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (design == QLatin1String("Serif")) {
        font.setFamilies({QStringLiteral("serif")});
        font.setStyleHint(QFont::Serif);
    } else if (design == QLatin1String("Monospaced")) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    // A rounded face is not part of the desktop's fonts: "Rounded" keeps the system face.
    // Sizes are device-independent pixels; a stored extreme cannot make the font unusable.
    font.setPixelSize(qRound(qBound(1.0, pixelSize, 1000.0)));
    font.setWeight(dockTimeFontWeight(weight));
    font.setItalic(italic);
    return font;
}

Qt::Alignment timeAlignment(const QString &name)
{
    if (name == QLatin1String("Start"))
        return Qt::AlignLeft;
    if (name == QLatin1String("Center"))
        return Qt::AlignHCenter;
    return Qt::AlignRight;
}

} // namespace DockTime
