/*
 * Checks the two schedulers and the wall-clock timer. FakeScheduler moves its clock only when the
 * test calls advance, jumpClock or changeTimeZone, so its cases can pin exact instants.
 * QtScheduler and WallClockTimer run on real time and are checked through the event loop with
 * generous timeouts. WallClockTimer's watched zone files are replaced or rewritten to show which
 * changes make it fire.
 */
#include "platform/time/Scheduler.h"
#include "platform/time/WallClockTimer.h"
#include "support/FakeScheduler.h"
#include "support/ProcessTimeZone.h"
#include "support/TestRegistry.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Instants on January days in UTC, so an expected time reads the same whatever the process zone
// is.
QDateTime utc(int day, QTime time)
{
    return QDateTime(QDate(2026, 1, day), time, Qt::UTC);
}

// Written through a temporary file and renamed over the old one, as
// installers and time-zone tools do.
void replaceWatched(const QString &path, const QByteArray &contents)
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    QVERIFY(file.commit());
}

// Truncates and writes the file in place, unlike replaceWatched, so a watcher must also notice a
// change that keeps the same file.
void rewriteFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

} // namespace

class SchedulerTest : public QObject {
    Q_OBJECT
private slots:
    void fakeTimeRunsTasksInOrder()
    {
        FakeScheduler scheduler;
        QStringList ran;
        scheduler.singleShot(100ms, this, [&] { ran << QStringLiteral("once"); });
        const auto tick = scheduler.repeating(40ms, this, [&] { ran << QStringLiteral("tick"); });
        const auto cancelled = scheduler.singleShot(50ms, this, [&] { ran << QStringLiteral("never"); });
        scheduler.cancel(cancelled);

        // Ticks fall at 40 and 80 ms, and the single shot at 100 ms is not yet due at 99 ms.
        scheduler.advance(99ms);
        QCOMPARE(ran, (QStringList{QStringLiteral("tick"), QStringLiteral("tick")}));
        // At 120 ms the 100 ms single shot runs first and then the third tick, so the list is
        // tick, tick, once, tick.
        scheduler.advance(21ms);
        QCOMPARE(ran.last(), QStringLiteral("tick"));
        QCOMPARE(ran.at(2), QStringLiteral("once"));
        scheduler.cancel(tick);
        scheduler.advance(1000ms);
        QCOMPARE(ran.size(), 4);
    }

    // Timers keep their remaining delays when the wall clock is set; minute
    // tasks run at once and then on the minutes of the new time.
    void fakeMinuteTasksFollowTheWallClock()
    {
        FakeScheduler scheduler(utc(5, QTime(9, 41, 30, 250)));
        QList<QDateTime> minutes;
        QList<QDateTime> delays;
        const auto minute = scheduler.everyMinute(this, [&] { minutes << scheduler.now(); });
        scheduler.singleShot(40s, this, [&] { delays << scheduler.now(); });

        // The clock reaches 9:41:59.999, one millisecond short of the minute.
        scheduler.advance(29749ms);
        QVERIFY(minutes.isEmpty());
        scheduler.advance(1ms);
        QCOMPARE(minutes, QList<QDateTime> { utc(5, QTime(9, 42)) });

        // Setting the clock back to 9:40:30 runs the minute task at once. The single shot has
        // spent 29.75 of its 40 seconds, so 10.25 remain.
        scheduler.jumpClock(-90s);
        QVERIFY(delays.isEmpty());
        scheduler.advance(30s);
        // 10.25 s after 9:40:30 is 9:40:40.250. On the way, the minute task also ran at 9:41:00.
        QCOMPARE(delays, QList<QDateTime> { utc(5, QTime(9, 40, 40, 250)) });
        scheduler.advance(30250ms);
        // At 9:41:30.250 a zone change runs the minute task at once, off the minute.
        scheduler.changeTimeZone();
        const QList<QDateTime> expected { utc(5, QTime(9, 42)), utc(5, QTime(9, 40, 30)), utc(5, QTime(9, 41)),
            utc(5, QTime(9, 41, 30, 250)) };
        QCOMPARE(minutes, expected);

        scheduler.cancel(minute);
        scheduler.jumpClock(1h);
        scheduler.advance(5min);
        QCOMPARE(minutes, expected);
    }

    void nextBoundary_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QDateTime>("boundary");
        QTest::newRow("within a minute") << QByteArray("UTC0") << utc(5, QTime(9, 41, 30, 250)) << 60
                                         << utc(5, QTime(9, 42));
        // A time already on a boundary yields the following boundary, never itself.
        QTest::newRow("on a minute: the next one")
            << QByteArray("UTC0") << utc(5, QTime(9, 42)) << 60 << utc(5, QTime(9, 43));
        QTest::newRow("whole seconds") << QByteArray("UTC0") << utc(5, QTime(9, 41, 30, 999)) << 1
                                       << utc(5, QTime(9, 41, 31));
        // IST-5:30 is five and a half hours ahead of UTC, so 9:41 UTC is 15:11 local, and the next
        // local hour, 16:00, is 10:30 UTC.
        QTest::newRow("hours in a half-hour zone")
            << QByteArray("IST-5:30") << utc(5, QTime(9, 41)) << 3600 << utc(5, QTime(10, 30));
        QTest::newRow("minutes in a 45-minute zone")
            << QByteArray("NPT-5:45") << utc(5, QTime(9, 41, 59)) << 60 << utc(5, QTime(9, 42));
        // EST5 is five hours behind UTC, so 9:41 UTC is 4:41 local on the 5th, and the next local
        // midnight is 05:00 UTC on the 6th.
        QTest::newRow("local midnight") << QByteArray("EST5") << utc(5, QTime(9, 41)) << 86400 << utc(6, QTime(5, 0));
    }

    void nextBoundary()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, time);
        QFETCH(int, alignment);
        QFETCH(QDateTime, boundary);
        const ProcessTimeZone processZone(zone.constData());
        QCOMPARE(WallClockTimer::nextBoundary(time, std::chrono::seconds(alignment)), boundary);
        // The same instant given in local time must give the same boundary.
        QCOMPARE(WallClockTimer::nextBoundary(time.toLocalTime(), std::chrono::seconds(alignment)), boundary);
    }

    // Real time, in whole seconds to stay short. The two timers fire on the
    // same second; the one stopped then stays silent while the other goes on.
    void wallClockTimerFiresOnWholeSecondsUntilStopped()
    {
        WallClockTimer stopped(1s, {});
        WallClockTimer running(1s, {});
        QList<qint64> stoppedFires;
        QList<qint64> runningFires;
        connect(&stopped, &WallClockTimer::fired, this, [&] { stoppedFires << QDateTime::currentMSecsSinceEpoch(); });
        connect(&running, &WallClockTimer::fired, this, [&] { runningFires << QDateTime::currentMSecsSinceEpoch(); });
        stopped.start();
        running.start();
        QTRY_VERIFY_WITH_TIMEOUT(!stoppedFires.isEmpty() && !runningFires.isEmpty(), 10000);
        stopped.stop();
        QTRY_COMPARE_WITH_TIMEOUT(runningFires.size(), 2, 10000);
        // This is checked only after the running timer fired twice, so the stopped one had a full
        // second in which it could have fired again.
        QCOMPARE(stoppedFires.size(), 1);
        QCOMPARE(runningFires.at(1) / 1000 - runningFires.at(0) / 1000, 1);
        // A fire more than 250 ms past its whole second counts as drift off the boundary.
        for (const qint64 fire : stoppedFires + runningFires)
            QVERIFY2(fire % 1000 < 250, qPrintable(QStringLiteral("%1 ms past the second").arg(fire % 1000)));
    }

    // Zone files are watched across replacement; other files of their
    // folder, or the same zone written again, fire nothing.
    void wallClockTimerFiresWhenTheTimeZoneChanges()
    {
        QTemporaryDir folder;
        const QString zone = folder.filePath(QStringLiteral("localtime"));
        replaceWatched(zone, "UTC0");
        // A day's alignment: no boundary falls within the test.
        WallClockTimer timer(24h, { zone });
        int fires = 0;
        connect(&timer, &WallClockTimer::fired, this, [&] { ++fires; });
        timer.start();

        // A sibling file in the watched folder and the same zone text written again are expected
        // to fire nothing, so only the change to IST brings the count to one.
        replaceWatched(folder.filePath(QStringLiteral("hostname")), "desk");
        replaceWatched(zone, "UTC0");
        replaceWatched(zone, "IST-5:30");
        QTRY_COMPARE(fires, 1);
        // An in-place rewrite that keeps the same file is noticed as well.
        rewriteFile(zone, "EST5");
        QTRY_COMPARE(fires, 2);
        timer.stop();
        // One still watching tells when the change has been seen.
        WallClockTimer witness(24h, { zone });
        int witnessFires = 0;
        connect(&witness, &WallClockTimer::fired, this, [&] { ++witnessFires; });
        witness.start();
        replaceWatched(zone, "UTC0");
        QTRY_COMPARE_WITH_TIMEOUT(witnessFires, 1, 10'000);
        // The witness saw the change, so the stopped timer had its chance to fire and did not.
        QCOMPARE(fires, 2);
    }

    void tasksDieWithTheirContext()
    {
        FakeScheduler fake;
        QtScheduler real;
        int calls = 0;
        auto *context = new QObject;
        fake.singleShot(10ms, context, [&] { ++calls; });
        real.singleShot(0ms, context, [&] { ++calls; });
        delete context;
        // Past the 10 ms due time, the fake scheduler's task for the deleted context is dropped.
        fake.advance(20ms);
        // Due with the dead one, it runs after it would have.
        bool laterRan = false;
        real.singleShot(0ms, this, [&] { laterRan = true; });
        QTRY_VERIFY_WITH_TIMEOUT(laterRan, 10'000);
        QCOMPARE(calls, 0);
    }

    void realSingleShotRunsOnceAndCancelWorks()
    {
        QtScheduler scheduler;
        int once = 0;
        int cancelled = 0;
        scheduler.singleShot(1ms, this, [&] { ++once; });
        // The task is cancelled through the handle singleShot returns, before it ever comes due.
        scheduler.cancel(scheduler.singleShot(1ms, this, [&] { ++cancelled; }));
        // Due ten times over by the time it runs, had either repeated.
        bool laterRan = false;
        scheduler.singleShot(10ms, this, [&] { laterRan = true; });
        QTRY_VERIFY_WITH_TIMEOUT(laterRan, 10'000);
        QCOMPARE(once, 1);
        QCOMPARE(cancelled, 0);
    }
};

VANTREL_TEST(SchedulerTest)
#include "SchedulerTest.moc"
