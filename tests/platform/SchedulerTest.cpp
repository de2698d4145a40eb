/*
 * Checks that FakeScheduler and QtScheduler follow the same rules for single-shot, repeating and
 * cancelled tasks, and for tasks whose context object is deleted. The fake runs tasks only when
 * advance moves its clock.
 */
#include "platform/Scheduler.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace std::chrono_literals;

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

        // At 99 ms the 40 ms tick has run at 40 and at 80. The 100 ms task is not yet due, and the
        // cancelled one never runs.
        scheduler.advance(99ms);
        QCOMPARE(ran, (QStringList{QStringLiteral("tick"), QStringLiteral("tick")}));
        // At 120 ms the single shot has run at 100 and the tick again at 120, giving tick, tick,
        // once, tick.
        scheduler.advance(21ms);
        QCOMPARE(ran.last(), QStringLiteral("tick"));
        QCOMPARE(ran.at(2), QStringLiteral("once"));
        scheduler.cancel(tick);
        scheduler.advance(1000ms);
        QCOMPARE(ran.size(), 4);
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
        fake.advance(20ms);
        // The real 0 ms timer runs only when the event loop runs, here inside qWait, and by then
        // its context is gone.
        QTest::qWait(20);
        QCOMPARE(calls, 0);
    }

    void realSingleShotRunsOnceAndCancelWorks()
    {
        QtScheduler scheduler;
        int once = 0;
        int cancelled = 0;
        scheduler.singleShot(1ms, this, [&] { ++once; });
        scheduler.cancel(scheduler.singleShot(1ms, this, [&] { ++cancelled; }));
        QTRY_COMPARE(once, 1);
        QTest::qWait(20);
        QCOMPARE(once, 1);
        QCOMPARE(cancelled, 0);
    }
};

VANTREL_TEST(SchedulerTest)
#include "SchedulerTest.moc"
