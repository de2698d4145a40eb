/*
 * Data-driven Qt tests pin down how DockTime formats the dock clock text and picks its font and
 * alignment, and how ClockFace turns a time into hand angles, hand end points and face colours.
 * Each _data slot builds a table, and QTest runs the matching slot once per row. That slot fetches
 * the columns by name and type, so names and types must agree on both sides. Every time is placed
 * on the same fixed date, so the expected weekday and day of month never change.
 */
#include "dock/clock/ClockFace.h"
#include "dock/clock/DockTime.h"
#include "support/ProcessTimeZone.h"
#include "support/TestRegistry.h"

#include <QFontMetricsF>
#include <QTest>

class DockTimeTest : public QObject {
    Q_OBJECT
private slots:
    // The rows fix the format: a dot separates hours and minutes unless colon is set, 12-hour mode
    // appends AM or PM, and the date prefix is the abbreviated weekday, the day of the month and a
    // comma.
    void formattedDockTime_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("showDate");
        QTest::addColumn<bool>("twelveHour");
        QTest::addColumn<bool>("colon");
        QTest::addColumn<QString>("text");

        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QTime morning(9, 5);
        QTest::newRow("24-hour") << english << morning << false << false << false << "09.05";
        QTest::newRow("12-hour") << english << morning << false << true << false << "09.05 AM";
        QTest::newRow("date") << english << morning << true << false << false << "Tue 3, 09.05";
        QTest::newRow("date, 12-hour") << english << morning << true << true << false << "Tue 3, 09.05 AM";
        QTest::newRow("colon") << english << morning << false << false << true << "09:05";
        QTest::newRow("colon, 12-hour") << english << morning << false << true << true << "09:05 AM";
        // 21:30 in 12-hour mode reads 09.30 PM, so the hour is taken modulo 12 and still
        // zero-padded.
        QTest::newRow("afternoon") << english << QTime(21, 30) << false << true << false << "09.30 PM";
        QTest::newRow("midnight") << english << QTime(0, 0) << false << false << false << "00.00";
        // The locale supplies the weekday name ("Di.") while the order of weekday, day and time
        // stays the same.
        QTest::newRow("pattern order kept in German") << german << morning << true << false << true << "Di. 3, 09:05";
    }

    void formattedDockTime()
    {
        QFETCH(QLocale, locale);
        QFETCH(QTime, time);
        QFETCH(bool, showDate);
        QFETCH(bool, twelveHour);
        QFETCH(bool, colon);
        QFETCH(QString, text);
        // 3 February 2026 is a Tuesday.
        const QDateTime when(QDate(2026, 2, 3), time);
        QCOMPARE(DockTime::formattedDockTime(when, locale, showDate, twelveHour, colon), text);
    }

    // Weight names match case-sensitively, so "Thin" and "bold" both fall back to Normal.
    void fontWeightsAndDesigns_data()
    {
        QTest::addColumn<QString>("weightName");
        QTest::addColumn<int>("weight");
        QTest::newRow("Light") << "Light" << int(QFont::Light);
        QTest::newRow("Regular") << "Regular" << int(QFont::Normal);
        QTest::newRow("Semibold") << "Semibold" << int(QFont::DemiBold);
        QTest::newRow("Bold") << "Bold" << int(QFont::Bold);
        QTest::newRow("Heavy") << "Heavy" << int(QFont::ExtraBold);
        QTest::newRow("unknown") << "Thin" << int(QFont::Normal);
        QTest::newRow("wrong case") << "bold" << int(QFont::Normal);
    }

    void fontWeightsAndDesigns()
    {
        QFETCH(QString, weightName);
        QFETCH(int, weight);
        // The mapping is checked directly and again through dockTimeFont, together with the italic
        // flag and the pixel size.
        QCOMPARE(int(DockTime::dockTimeFontWeight(weightName)), weight);
        const QFont font = DockTime::dockTimeFont(16, weightName, QStringLiteral("Default"), true);
        QCOMPARE(int(font.weight()), weight);
        QVERIFY(font.italic());
        QCOMPARE(font.pixelSize(), 16);
    }

    void monospacedAndUnknownDesigns()
    {
        const QFont regular = DockTime::dockTimeFont(16, {}, QStringLiteral("Default"), false);
        // What the clock needs of the monospaced design, whatever font the
        // machine has for it: every digit equally wide, so the time never jitters.
        const QFontMetricsF digits(DockTime::dockTimeFont(16, {}, QStringLiteral("Monospaced"), false));
        for (char digit = '1'; digit <= '9'; ++digit)
            QCOMPARE(digits.horizontalAdvance(QLatin1Char(digit)), digits.horizontalAdvance(QLatin1Char('0')));
        // An unrecognised design name gives the same font families as Default.
        QCOMPARE(DockTime::dockTimeFont(16, {}, QStringLiteral("Mono"), false).families(), regular.families());
        // A stored extreme size still gives a usable font.
        QCOMPARE(DockTime::dockTimeFont(qInf(), {}, {}, false).pixelSize(), 1000);
        // With the infinity row above, this shows stored sizes are clamped into 1..1000 pixels.
        QCOMPARE(DockTime::dockTimeFont(-4, {}, {}, false).pixelSize(), 1);
    }

    void alignments()
    {
        QCOMPARE(DockTime::timeAlignment(QStringLiteral("Start")), Qt::AlignLeft);
        QCOMPARE(DockTime::timeAlignment(QStringLiteral("Center")), Qt::AlignHCenter);
        QCOMPARE(DockTime::timeAlignment(QStringLiteral("End")), Qt::AlignRight);
        // Matching is exact: lower-case "center" is treated like any unknown value and aligns
        // right, the same as End.
        QCOMPARE(DockTime::timeAlignment(QStringLiteral("center")), Qt::AlignRight);
    }

    // Angles are in degrees clockwise from twelve: 30 per hour plus the elapsed fraction, 6 per
    // minute and 6 per second. For 9:30 the hour hand is 9.5 × 30 = 285 and the minute hand is 30
    // × 6 = 180; 15:00 gives the same 90 as 3:00 on a 12-hour dial.
    void handAngles_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("hour");
        QTest::addColumn<double>("minute");
        QTest::addColumn<double>("second");
        QTest::newRow("three") << QTime(3, 0) << 90.0 << 0.0 << 0.0;
        QTest::newRow("half past nine") << QTime(9, 30) << 285.0 << 180.0 << 0.0;
        QTest::newRow("afternoon wraps") << QTime(15, 0) << 90.0 << 0.0 << 0.0;
        // 00:00:15.500 counts milliseconds: second = 15.5 × 6 = 93, minute = 15.5 / 60 × 6 = 1.55,
        // hour = 15.5 / 3600 × 30.
        QTest::newRow("second hand sweeps") << QTime(0, 0, 15, 500) << 15.5 / 3600 * 30 << 1.55 << 93.0;
    }

    void handAngles()
    {
        QFETCH(QTime, time);
        QFETCH(double, hour);
        QFETCH(double, minute);
        QFETCH(double, second);
        const ClockFace::HandAngles angles = ClockFace::handAngles(QDateTime(QDate(2026, 2, 3), time));
        QCOMPARE(angles.hour, hour);
        QCOMPARE(angles.minute, minute);
        QCOMPARE(angles.second, second);
    }

    // The hands show the local wall clock whether the time comes as local
    // time, as the system's does, or as UTC, as fake time does; a zone half
    // an hour off the whole hours moves the minute hand too.
    void handAnglesShowTheLocalWallClock()
    {
        // Asia/Kolkata is UTC+05:30, so 03:50:15.500 UTC reads 09:20:15.500 locally, and both the
        // UTC value and its local conversion must give those angles.
        const ProcessTimeZone india("Asia/Kolkata");
        const QDateTime utc(QDate(2026, 2, 3), QTime(3, 50, 15, 500), Qt::UTC);
        for (const QDateTime &time : { utc, utc.toLocalTime() }) {
            const ClockFace::HandAngles angles = ClockFace::handAngles(time);
            const double minutes = 20 + 15.5 / 60;
            // The hour hand also advances by the minutes: (9 + 20.258/60) × 30 ≈ 280.13 degrees.
            QCOMPARE(angles.hour, (9 + minutes / 60) * 30);
            QCOMPARE(angles.minute, minutes * 6);
            QCOMPARE(angles.second, 93.0);
        }
    }

    void handEndsGrowClockwiseFromTwelve()
    {
        // From the centre (25, 25) of a 50-wide face, a 20-long hand at 0° ends at (25, 5) because
        // y grows downward; at 90° it ends at (45, 25).
        QCOMPARE(ClockFace::handEnd(50, 20, 0), QPointF(25, 5));
        QCOMPARE(ClockFace::handEnd(50, 20, 90), QPointF(45, 25));
        QCOMPARE(ClockFace::handEnd(50, 20, 180), QPointF(25, 45));
    }

    // Brightness is the largest of the three components over 255: for #336699 that is 0x99 = 153,
    // and 153 / 255 = 0.6. A leading #, any letter case and surrounding blanks are accepted;
    // anything other than exactly six hex digits scores 0.
    void hexColorBrightness_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("brightness");
        QTest::newRow("white") << "#FFFFFF" << 1.0;
        QTest::newRow("largest component") << "#336699" << 0.6;
        QTest::newRow("no hash, lower case") << "00ff00" << 1.0;
        QTest::newRow("blanks around") << "  #80ff00\n" << 1.0;
        QTest::newRow("short") << "#FFF" << 0.0;
        QTest::newRow("not hex") << "#12345G" << 0.0;
        QTest::newRow("prefix") << "0x1234" << 0.0;
        QTest::newRow("sign") << "+12345" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }

    void hexColorBrightness()
    {
        QFETCH(QString, text);
        QFETCH(double, brightness);
        QCOMPARE(ClockFace::hexColorBrightness(text), brightness);
    }

    // Hands are white up to a brightness of 0.6 and black above it: #999999 is exactly 0.6 and
    // keeps white hands, while #9E9E9E (158 / 255 ≈ 0.62) turns them black. "A6A6A6" still sets
    // the hands and rim through its brightness but gives a black face centre, as the word "red"
    // does.
    void faceColorThresholds_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QColor>("hands");
        QTest::addColumn<bool>("whiteRim");
        QTest::addColumn<QColor>("faceCenter");

        const QColor black(Qt::black);
        const QColor white(Qt::white);
        QTest::newRow("white") << "#FFFFFF" << black << true << white;
        QTest::newRow("default black") << "#000000" << white << false << black;
        QTest::newRow("exactly 0.6") << "#999999" << white << false << QColor(0x99, 0x99, 0x99);
        QTest::newRow("0.62") << "#9E9E9E" << black << false << QColor(0x9e, 0x9e, 0x9e);
        QTest::newRow("bright text without hash") << "A6A6A6" << black << true << black;
        QTest::newRow("word") << "red" << white << false << black;
    }

    void faceColorThresholds()
    {
        QFETCH(QString, background);
        QFETCH(QColor, hands);
        QFETCH(bool, whiteRim);
        QFETCH(QColor, faceCenter);

        // The rim colour expected for rows whose rim is not white.
        const QColor secondary(60, 60, 67);
        const ClockFace::Colors colors = ClockFace::colors(background, secondary);
        QCOMPARE(colors.hands, hands);
        // Ticks share the hands' RGB at half opacity, and the outer rim is drawn at 0.3 opacity.
        // Both alphas are compared after rounding to tenths, because stored alpha is not exact.
        QCOMPARE(colors.ticks.rgb(), hands.rgb());
        QCOMPARE(qRound(colors.ticks.alphaF() * 10), 5);
        QCOMPARE(qRound(colors.rim.alphaF() * 10), 3);
        QCOMPARE(colors.faceRim.rgb(), whiteRim ? QColor(Qt::white).rgb() : secondary.rgb());
        QCOMPARE(colors.faceCenter, faceCenter);
    }
};

VANTREL_TEST(DockTimeTest)
#include "DockTimeTest.moc"
