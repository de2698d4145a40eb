/*
 * Drives a WakeableTick with a one-second period on a FakeScheduler. It expects the task to run
 * only at the first tick after a wake, to run once however many wakes fall between two ticks, and
 * to leave no timer once the tick falls asleep.
 */
#include "platform/time/WakeableTick.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <memory>

using namespace std::chrono_literals;

class WakeableTickTest : public QObject {
    Q_OBJECT
private slots:
    // Times are milliseconds from the start; the task may wake its own tick a
    // number of times, as a task whose work changes what it reads does.
    void runsAtTheNextTickAfterAWakeOnly_data()
    {
        QTest::addColumn<QList<int>>("wakes");
        QTest::addColumn<int>("selfWakes");
        QTest::addColumn<QList<int>>("runs");

        QTest::newRow("never woken") << QList<int> {} << 0 << QList<int> {};
        QTest::newRow("one wake") << QList<int> { 0 } << 0 << QList<int> { 1000 };
        QTest::newRow("wakes between two ticks run once") << QList<int> { 0, 200, 999 } << 0 << QList<int> { 1000 };
        QTest::newRow("awake, a wake runs at the next tick")
            << QList<int> { 0, 1500 } << 0 << QList<int> { 1000, 2000 };
        // After the run at 1000 no wake comes before the tick at 2000, so the tick is expected
        // asleep by 2500. The wake there runs a full period later, at 3500, not at 3000.
        QTest::newRow("asleep, a wake starts over") << QList<int> { 0, 2500 } << 0 << QList<int> { 1000, 3500 };
        QTest::newRow("a wake at a tick runs at the next") << QList<int> { 0, 1000 } << 0 << QList<int> { 1000, 2000 };
        QTest::newRow("the task wakes itself") << QList<int> { 0 } << 2 << QList<int> { 1000, 2000, 3000 };
    }

    void runsAtTheNextTickAfterAWakeOnly()
    {
        QFETCH(QList<int>, wakes);
        QFETCH(int, selfWakes);
        QFETCH(QList<int>, runs);

        FakeScheduler scheduler;
        const QDateTime start = scheduler.now();
        QList<int> ran;
        // The task is built before the tick exists, so it reaches the tick through this pointer,
        // which is set straight after construction and before any wake.
        WakeableTick *tickRef = nullptr;
        WakeableTick tick(scheduler, 1s, [&] {
            ran << int(start.msecsTo(scheduler.now()));
            // Post-decrement: with selfWakes 2, the first run sees 2 and wakes, the second sees 1
            // and wakes, and the third sees 0 and does not, giving runs at 1000, 2000 and 3000.
            if (selfWakes-- > 0)
                tickRef->wake();
        });
        tickRef = &tick;

        for (const int at : std::as_const(wakes)) {
            scheduler.advance(std::chrono::milliseconds(at - start.msecsTo(scheduler.now())));
            tick.wake();
        }
        scheduler.advance(60s);
        QCOMPARE(ran, runs);
        // Asleep, the tick keeps no timer.
        QVERIFY(!tick.isAwake());
        QCOMPARE(scheduler.pendingCount(), 0);
    }

    void aTickGoneNeverRuns()
    {
        FakeScheduler scheduler;
        int runs = 0;
        auto tick = std::make_unique<WakeableTick>(scheduler, 1s, [&] { ++runs; });
        tick->wake();
        // Destroys the tick while its woken run is still due; that run is expected dropped.
        tick.reset();
        scheduler.advance(5s);
        QCOMPARE(runs, 0);
        QCOMPARE(scheduler.pendingCount(), 0);
    }
};

VANTREL_TEST(WakeableTickTest)
#include "WakeableTickTest.moc"
