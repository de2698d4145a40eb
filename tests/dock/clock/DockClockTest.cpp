#include "dock/clock/AnalogClockView.h"
#include "dock/clock/DockClock.h"
#include "dock/clock/DockTime.h"
#include "dock/icons/DockViewServices.h"
#include "dock/model/DockSettingsWatcher.h"
#include "platform/look/Appearance.h"
#include "support/FakeScheduler.h"
#include "support/ProcessTimeZone.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineF>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Settings and fake time for one clock.
struct ClockFixture {
    ClockFixture() = default;
    explicit ClockFixture(const QDateTime &start)
        : scheduler(start)
    {
    }

    TemporaryDefaults defaults;
    DockSettingsWatcher settingsWatcher{defaults};
    FakeScheduler scheduler;

    DockViewServices services()
    {
        DockViewServices services;
        services.defaults = &defaults;
        services.settingsWatcher = &settingsWatcher;
        services.scheduler = &scheduler;
        services.mode = DockViewServices::Mode::Instant;
        return services;
    }

    // The clock hears of the change on the next turn of the event loop.
    void set(const char *key, const QVariant &value)
    {
        defaults.setValue(QString::fromLatin1(key), value);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    // The label's text for the fake time now, in the default format.
    QString textNow() const
    {
        return DockTime::formattedDockTime(scheduler.now().toLocalTime(), QLocale(), true, false, false);
    }
};

// The start of the local minute after `time`.
QDateTime nextMinute(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute())).addSecs(60);
}

// Whether a pixel changed by more than a slight shade in some channel.
bool visiblyChanged(QRgb before, QRgb after)
{
    constexpr int slight = 16;
    return std::abs(qRed(before) - qRed(after)) > slight || std::abs(qGreen(before) - qGreen(after)) > slight
        || std::abs(qBlue(before) - qBlue(after)) > slight || std::abs(qAlpha(before) - qAlpha(after)) > slight;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget *widget, int &count)
        : QObject(widget)
        , m_count(count)
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int &m_count;
};

// Keeps the areas a widget is asked to paint.
class PaintedAreas : public QObject {
public:
    explicit PaintedAreas(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            areas.append(static_cast<QPaintEvent *>(event)->region());
        return false;
    }

    QList<QRegion> areas;
};

// A sweeping clock in a shown window, from 9:41:00 UTC in UTC unless told, on fake time.
struct LiveAnalogClock {
    explicit LiveAnalogClock(const QDateTime &from = start, const char *timeZone = "UTC")
        : zone(timeZone)
        , f(from)
    {
        clock = new AnalogClockView(f.services(), 50, &window);
        window.show();
    }

    // Runs the next frame and paints it.
    void nextFrame()
    {
        f.scheduler.advance(std::chrono::milliseconds(f.scheduler.now().msecsTo(*f.scheduler.nextDue())));
        QCoreApplication::processEvents();
    }
    void runFor(std::chrono::milliseconds span)
    {
        const QDateTime end = f.scheduler.now().addMSecs(span.count());
        while (f.scheduler.nextDue() <= end)
            nextFrame();
    }

    static inline const QDateTime start { QDate(2026, 1, 5), QTime(9, 41), Qt::UTC };
    const ProcessTimeZone zone;
    ClockFixture f;
    QWidget window;
    AnalogClockView *clock = nullptr;
};

// Whether the light hour and minute hands cross `face` at these angles, partway along.
bool handsShownAt(const QImage &face, double hour, double minute)
{
    const auto lit = [&face](double length, double angle) {
        const QPoint along = ClockFace::handEnd(50, 0.6 * length * 50, angle).toPoint();
        int lightest = 0;
        for (const QPoint &step : { QPoint(0, 0), QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) })
            lightest = std::max(lightest, QColor(face.pixel(along + step)).lightness());
        return lightest > 150;
    };
    return lit(0.35, hour) && lit(0.45, minute);
}

} // namespace

class DockClockTest : public QObject {
    Q_OBJECT
private slots:
    void clockContentFollowsItsSettings()
    {
        ClockFixture f;
        DockClock clock(f.services());
        QVERIFY(clock.showsDigitalLabel());
        QVERIFY(!clock.analogClock());

        f.set("CustomDockClockStyle", QStringLiteral("analog"));
        QVERIFY(clock.analogClock());
        QCOMPARE(clock.analogClock()->size(), QSize(50, 50));
        QCOMPARE(clock.sizeHint(), QSize(50, 50));

        f.set("CustomDockShowTime", false);
        QVERIFY(!clock.analogClock());
        QCOMPARE(clock.sizeHint(), QSize(0, 0));
    }

    void clockLabelStyle()
    {
        ClockFixture f;
        f.set("CustomDockTimeColor", QStringLiteral("red"));
        f.set("CustomDockTimeIsUppercase", true);
        f.set("CustomDockTimeFontWeight", QStringLiteral("Thin"));
        f.set("CustomDockIconSize", 50.0);
        f.set("CustomDockTimeFontSizeAdjustment", 2.0);
        DockClock clock(f.services());
        QCOMPARE(clock.labelColor(), QColor(Qt::white));
        QCOMPARE(clock.labelFont().pixelSize(), 22);
        QCOMPARE(int(clock.labelFont().weight()), int(QFont::Normal));
        QCOMPARE(clock.displayedText(), clock.currentDateTime().toUpper());

        f.set("CustomDockTimeColor", QStringLiteral("#00FF00"));
        QCOMPARE(clock.labelColor(), QColor(Qt::green));
    }

    void clockTicksOnlyWhileShown()
    {
        ClockFixture f;
        DockViewServices services = f.services();
        DockClock clock(services);
        const QDateTime start = f.scheduler.now().toLocalTime();
        const auto text = [](const QDateTime &time, bool date) {
            return DockTime::formattedDockTime(time, QLocale(), date, false, false);
        };
        QCOMPARE(clock.currentDateTime(), text(start, false));
        f.scheduler.advance(2s);
        QCOMPARE(clock.currentDateTime(), text(start, false));

        clock.show();
        f.scheduler.advance(1s);
        QCOMPARE(clock.currentDateTime(), text(f.scheduler.now().toLocalTime(), true));
        clock.hide();
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    // The text is made again only for a new minute, yet a change of its
    // format shows within a second.
    void formatChangesShowAtTheNextTick()
    {
        ClockFixture f;
        DockClock clock(f.services());
        clock.show();
        const auto text = [&f](bool date, bool twelveHours, bool colon) {
            return DockTime::formattedDockTime(f.scheduler.now().toLocalTime(), QLocale(), date, twelveHours, colon);
        };
        f.scheduler.advance(1s);
        QCOMPARE(clock.currentDateTime(), text(true, false, false));
        f.set("CustomDockUse12HourFormat", true);
        f.set("CustomDockColonInsteadOfDot", true);
        f.scheduler.advance(1s);
        QCOMPARE(clock.currentDateTime(), text(true, true, true));
        f.set("CustomDockShowDate", false);
        f.scheduler.advance(1s);
        QCOMPARE(clock.currentDateTime(), text(false, true, true));
        f.scheduler.advance(60s);
        QCOMPARE(clock.currentDateTime(), text(false, true, true));
    }

    void labelChangesExactlyAtMinutes_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("within a minute") << QDateTime(QDate(2026, 1, 5), QTime(9, 41, 30, 250));
        QTest::newRow("on a minute") << QDateTime(QDate(2026, 1, 5), QTime(9, 41));
        QTest::newRow("into the next day") << QDateTime(QDate(2026, 1, 5), QTime(23, 58, 59, 500));
    }

    void labelChangesExactlyAtMinutes()
    {
        QFETCH(QDateTime, start);
        ClockFixture f(start);
        DockClock clock(f.services());
        clock.show();
        f.scheduler.advance(1s);
        QCOMPARE(clock.currentDateTime(), f.textNow());
        for (int minute = 0; minute < 3; ++minute) {
            const QString before = clock.currentDateTime();
            f.scheduler.advance(
                std::chrono::milliseconds(f.scheduler.now().msecsTo(nextMinute(f.scheduler.now())) - 1));
            QCOMPARE(clock.currentDateTime(), before);
            f.scheduler.advance(1ms);
            QCOMPARE(clock.currentDateTime(), f.textNow());
            QVERIFY(clock.currentDateTime() != before);
        }
    }

    // Setting the clock or moving to another time zone shows at once, and the
    // minutes then change on the new time's minutes.
    void clockJumpsAndTimeZoneChangesShowAtOnce()
    {
        ClockFixture f(QDateTime(QDate(2026, 1, 5), QTime(9, 41, 30), Qt::UTC));
        DockClock clock(f.services());
        clock.show();
        f.scheduler.advance(1s);

        f.scheduler.jumpClock(2h + 5min);
        QCOMPARE(clock.currentDateTime(), f.textNow());
        f.scheduler.jumpClock(-std::chrono::hours(26) - 10s);
        QCOMPARE(clock.currentDateTime(), f.textNow());
        QCOMPARE(f.scheduler.nextDue(), nextMinute(f.scheduler.now()));
        {
            const ProcessTimeZone zone("IST-5:30");
            const QString before = clock.currentDateTime();
            f.scheduler.changeTimeZone();
            QCOMPARE(clock.currentDateTime(), f.textNow());
            QVERIFY(clock.currentDateTime() != before);
        }
    }

    // Shown and idle, the clock wakes only for the next minute; hidden, never.
    void clockWakesOnlyForMinutesAndChanges()
    {
        ClockFixture f(QDateTime(QDate(2026, 1, 5), QTime(9, 41, 20, 500)));
        DockClock clock(f.services());
        clock.show();
        QCOMPARE(f.scheduler.nextDue(), QDateTime(QDate(2026, 1, 5), QTime(9, 41, 21)));
        f.scheduler.advance(1s);
        QCOMPARE(f.scheduler.nextDue(), QDateTime(QDate(2026, 1, 5), QTime(9, 42)));

        f.set("CustomDockShowDate", false);
        QCOMPARE(f.scheduler.nextDue(), QDateTime(QDate(2026, 1, 5), QTime(9, 41, 22)));
        f.scheduler.advance(1s);
        QCOMPARE(clock.currentDateTime(),
            DockTime::formattedDockTime(f.scheduler.now().toLocalTime(), QLocale(), false, false, false));
        QCOMPARE(f.scheduler.nextDue(), QDateTime(QDate(2026, 1, 5), QTime(9, 42)));

        clock.hide();
        f.set("CustomDockUse12HourFormat", true);
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    // Ticks that leave the text as it was repaint nothing.
    void digitalLabelRepaintsOnlyWhenItsTextChanges()
    {
        ClockFixture f;
        DockClock clock(f.services());
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        f.scheduler.advance(1s);
        QCoreApplication::processEvents();
        int paints = 0;
        PaintCounter counter(&clock, paints);
        const QString text = clock.currentDateTime();
        for (int second = 0; second < 120; ++second) {
            f.scheduler.advance(1s);
            QCoreApplication::processEvents();
        }
        // Two minutes of ticks: the minute changed twice, or three times
        // when the first minute was about to turn.
        QVERIFY(clock.currentDateTime() != text);
        QVERIFY2(paints >= 2 && paints <= 3, qPrintable(QString::number(paints)));
    }

    void analogueDialIsDrawnOnceForItsColours()
    {
        ClockFixture f;
        f.set("CustomDockBackgroundColor", QStringLiteral("#ff0000"));
        AnalogClockView clock(f.services(), 50);
        const auto render = [&clock] {
            QImage image(clock.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            clock.render(&image, {}, {}, QWidget::DrawWindowBackground);
            return image;
        };
        render();
        const qint64 dial = clock.dial().cacheKey();
        f.scheduler.advance(1s);
        render();
        QCOMPARE(clock.dial().cacheKey(), dial);
        // Near the centre the face is the background colour; the dial holds no hand.
        QVERIFY(QColor(clock.dial().pixel(25, 28)).red() > 200);

        f.set("CustomDockBackgroundColor", QStringLiteral("#0000ff"));
        render();
        QVERIFY(clock.dial().cacheKey() != dial);
        QVERIFY(QColor(clock.dial().pixel(25, 28)).blue() > 200);

        // On a dark background the rim takes the appearance's secondary colour.
        f.set("CustomDockBackgroundColor", QStringLiteral("#000000"));
        const auto followDesktop = qScopeGuard([] { Appearance::setOverride(std::nullopt); });
        Appearance::setOverride(false);
        const QImage light = render();
        Appearance::setOverride(true);
        const QImage dark = render();
        QVERIFY(dark != light);
        AnalogClockView fresh(f.services(), 50);
        QImage expected(fresh.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        fresh.render(&expected, {}, {}, QWidget::DrawWindowBackground);
        QCOMPARE(dark, expected);
    }

    void analogueFramesRedrawOnlyTheHandsThatMoved_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<QList<QPoint>>("redrawn");
        QTest::addColumn<QList<QPoint>>("kept");
        // 50 points square, the centre at (25, 25), from 9:41:00: the second
        // hand starts straight up and sweeps right; the minute hand points
        // lower left, the hour hand upper left.
        QTest::newRow("one frame") << 1 << QList<QPoint> { { 25, 5 }, { 25, 24 } }
                                   << QList<QPoint> { { 25, 40 }, { 10, 25 }, { 40, 25 }, { 15, 29 }, { 12, 21 } };
        QTest::newRow("ten seconds") << 10 << QList<QPoint> { { 25, 5 }, { 38, 15 }, { 15, 29 }, { 7, 33 } }
                                     << QList<QPoint> { { 40, 40 }, { 25, 45 }, { 10, 42 } };
    }

    // Frames of the sweeping clock redraw where the hands that moved were
    // and are, over the kept dial; the rest of the clock stays as it is.
    void analogueFramesRedrawOnlyTheHandsThatMoved()
    {
        QFETCH(int, frames);
        QFETCH(QList<QPoint>, redrawn);
        QFETCH(QList<QPoint>, kept);
        LiveAnalogClock live;
        QVERIFY(QTest::qWaitForWindowExposed(&live.window));
        QCoreApplication::processEvents();
        PaintedAreas painted(live.clock);
        for (int frame = 0; frame < frames; ++frame)
            live.nextFrame();
        QCOMPARE(painted.areas.size(), frames);
        QRegion all;
        for (const QRegion &area : std::as_const(painted.areas))
            all += area;
        for (const QPoint &point : redrawn)
            QVERIFY2(all.contains(point), qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
        for (const QPoint &point : kept)
            QVERIFY2(!all.contains(point), qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
    }

    // The hour and minute hands move a visible step every few seconds: the
    // face holding them is drawn again only then, not for each frame of the
    // second hand, which it never holds.
    void analogueFaceIsDrawnAgainOnlyWhenItsHandsMove()
    {
        LiveAnalogClock live;
        QVERIFY(QTest::qWaitForWindowExposed(&live.window));
        QCoreApplication::processEvents();
        const AnalogClockView &clock = *live.clock;
        const qint64 face = clock.face().cacheKey();
        live.runFor(6s);
        QCOMPARE(clock.face().cacheKey(), face);
        // The second hand swept from twelve to 36 degrees, across the face's
        // top right; the minute hand points lower left.
        const QImage picture = clock.face();
        for (const QPoint &swept : { QPoint(25, 8), QPoint(28, 9), QPoint(31, 10) })
            QVERIFY(QColor(picture.pixel(swept)).red() < 100);
        QVERIFY(QColor(picture.pixel(16, 28)).lightness() > 150);

        live.runFor(1s);
        QVERIFY(clock.face().cacheKey() != face);
    }

    // Over a minute the dock's clock draws a frame each second, 60 in all;
    // each changes pixels of the clock visibly, all of them within what the
    // frame redraws (the hour and minute hands' slight changes wait for a
    // visible step). A clock whose window is hidden, as a hidden dock's is,
    // asks for no frame.
    void analogueFramesOverAMinute()
    {
        LiveAnalogClock live;
        QVERIFY(QTest::qWaitForWindowExposed(&live.window));
        QCoreApplication::processEvents();
        PaintedAreas painted(live.clock);
        const QDateTime &start = LiveAnalogClock::start;
        FakeScheduler &scheduler = live.f.scheduler;

        // The whole clock drawn anew at the time of each frame.
        ClockFixture still(start);
        AnalogClockView picture(still.services(), 50);
        const auto pictureNow = [&] {
            still.scheduler.advance(std::chrono::milliseconds(still.scheduler.now().msecsTo(scheduler.now())));
            QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            picture.render(&image, {}, {}, QWidget::DrawWindowBackground);
            return image;
        };
        QImage before = pictureNow();
        int frames = 0;
        while (scheduler.nextDue() <= start.addSecs(60)) {
            live.nextFrame();
            ++frames;
            QCOMPARE(painted.areas.size(), frames);
            QCOMPARE(start.msecsTo(scheduler.now()), 1000 * frames);
            const QImage after = pictureNow();
            int changed = 0;
            for (int y = 0; y < after.height(); ++y) {
                for (int x = 0; x < after.width(); ++x) {
                    if (!visiblyChanged(before.pixel(x, y), after.pixel(x, y)))
                        continue;
                    ++changed;
                    QVERIFY2(painted.areas.last().contains(QPoint(x, y)),
                        qPrintable(QStringLiteral("frame %1: %2, %3").arg(frames).arg(x).arg(y)));
                }
            }
            QVERIFY(changed > 0);
            before = after;
        }
        QCOMPARE(frames, 60);

        live.window.hide();
        QCOMPARE(scheduler.pendingCount(), 0);
        live.window.show();
        // The frames, and the watch for a new time zone.
        QCOMPARE(scheduler.pendingCount(), 2);
    }

    // A new time zone moves the hour and minute hands at the next frame.
    void analogueHandsFollowANewTimeZone()
    {
        LiveAnalogClock live;
        QVERIFY(QTest::qWaitForWindowExposed(&live.window));
        QCoreApplication::processEvents();
        live.runFor(2s);
        // 9:41 UTC.
        QVERIFY(handsShownAt(live.clock->face(), 290, 246));

        const ProcessTimeZone india("Asia/Kolkata");
        live.f.scheduler.changeTimeZone();
        live.nextFrame();
        // 15:11 in India.
        QVERIFY(handsShownAt(live.clock->face(), 95.6, 66.2));
        QVERIFY(!handsShownAt(live.clock->face(), 290, 246));
    }

    // Summer time starts on a whole minute: the hour hand jumps in the frame
    // that falls on it, whatever runs first at that instant.
    void analogueHandsFollowSummerTimeAtOnce()
    {
        // 1:59:58 in Berlin, two seconds before the clocks go forward to 3:00.
        LiveAnalogClock live(QDateTime(QDate(2026, 3, 29), QTime(0, 59, 58), Qt::UTC), "Europe/Berlin");
        QVERIFY(QTest::qWaitForWindowExposed(&live.window));
        QCoreApplication::processEvents();
        live.runFor(1s);
        QVERIFY(handsShownAt(live.clock->face(), 60, 360));
        live.runFor(1s);
        QCOMPARE(live.f.scheduler.now(), QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC));
        QVERIFY(handsShownAt(live.clock->face(), 90, 0));
    }

    void framesComeOnceASecond_data()
    {
        QTest::addColumn<double>("size");
        QTest::newRow("dock clock") << 50.0;
        QTest::newRow("large") << 400.0;
    }

    // Whatever its size, the clock wakes for a frame once a second, on the
    // scheduler's whole seconds, and the second hand moves in each.
    void framesComeOnceASecond()
    {
        QFETCH(double, size);
        ClockFixture f(LiveAnalogClock::start);
        QWidget window;
        auto *clock = new AnalogClockView(f.services(), size, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        PaintedAreas painted(clock);
        for (int frame = 1; frame <= 5; ++frame) {
            f.scheduler.advance(999ms);
            QCoreApplication::processEvents();
            QCOMPARE(painted.areas.size(), frame - 1);
            f.scheduler.advance(1ms);
            QCoreApplication::processEvents();
            QCOMPARE(painted.areas.size(), frame);
            QVERIFY(!painted.areas.last().isEmpty());
        }
    }

    void sideDockClockIsANarrowColumn_data()
    {
        QTest::addColumn<double>("iconSize");
        QTest::addColumn<int>("width");
        // No wider than the dock, which is 26 points more than its icons.
        QTest::newRow("small icons") << 30.0 << 56;
        QTest::newRow("default icons") << 40.0 << 66;
        QTest::newRow("large icons") << 64.0 << 90;
    }

    void sideDockClockIsANarrowColumn()
    {
        QFETCH(double, iconSize);
        QFETCH(int, width);
        ClockFixture f;
        f.set("CustomDockPosition", QStringLiteral("Right"));
        f.set("CustomDockIconSize", iconSize);
        DockClock clock(f.services());
        clock.show();
        f.scheduler.advance(1s);
        QCOMPARE(clock.sizeHint().width(), width);
        const QFontMetricsF metrics(clock.labelFont());
        QVERIFY(clock.sizeHint().height() <= std::ceil(3 * metrics.lineSpacing()));
    }

    void clockAlignmentAppliesWhenShown()
    {
        ClockFixture f;
        f.set("CustomDockTimeAlignment", QStringLiteral("Start"));
        DockClock clock(f.services());
        QCOMPARE(clock.properTimeAlignment(), Qt::AlignHCenter);
        clock.show();
        QCOMPARE(clock.properTimeAlignment(), Qt::AlignLeft);
        f.set("CustomDockTimeAlignment", QStringLiteral("End"));
        QCOMPARE(clock.properTimeAlignment(), Qt::AlignLeft);
        clock.hide();
        clock.show();
        QCOMPARE(clock.properTimeAlignment(), Qt::AlignRight);
    }
};

VANTREL_TEST(DockClockTest)
#include "DockClockTest.moc"
