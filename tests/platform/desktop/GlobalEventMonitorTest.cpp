/*
 * Drives GlobalEventMonitor with a fake pointer device and a fake scheduler, so time passes only
 * through advance and each device read is counted in queries. The tests check several things: the
 * device watches just the changes wanted by unpaused monitors, and motion, left-button and
 * modifier changes reach callbacks as typed events. They also check that moves are throttled, that
 * clicks over the program's own windows are dropped, and that a monitor goes when its context
 * object is deleted.
 */
#include "platform/desktop/GlobalEventMonitor.h"
#include "platform/desktop/ModifierKeys.h"
#include "platform/desktop/ScreenCoordinates.h"
#include "support/FakePointerDevice.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QWidget>

using namespace std::chrono_literals;
using EventType = GlobalEventMonitor::EventType;
using Change = PointerDevice::Change;

class GlobalEventMonitorTest : public QObject {
    Q_OBJECT
private slots:
    void watchesOnlyWhatUnpausedMonitorsWant()
    {
        FakePointerDevice pointer;
        FakeScheduler scheduler;
        GlobalEventMonitor monitor(pointer, scheduler);
        QCOMPARE(pointer.watched, PointerDevice::Changes());

        QObject context;
        const auto moves = monitor.addMonitor(EventType::MouseMoved, &context, [](const auto &) {});
        const auto clicks = monitor.addMonitor(EventType::LeftMouseDown, &context, [](const auto &) {});
        // Two monitors: the watched set is the union of what each wants.
        QCOMPARE(pointer.watched, Change::Motion | Change::LeftButton);
        // Pausing a monitor takes its change out of the watched set.
        monitor.setPaused(clicks, true);
        QCOMPARE(pointer.watched, PointerDevice::Changes(Change::Motion));
        monitor.setPaused(moves, true);
        QVERIFY(!monitor.isWatching());
        QCOMPARE(pointer.watched, PointerDevice::Changes());

        // Nothing is read while nothing is watched, however long the program runs.
        scheduler.advance(10s);
        QCOMPARE(pointer.queries, 0);
        QCOMPARE(scheduler.pendingCount(), 0);

        monitor.setPaused(moves, false);
        monitor.removeMonitor(moves);
        QVERIFY(!monitor.isWatching());
    }

    void changesBecomeEvents()
    {
        FakePointerDevice pointer;
        FakeScheduler scheduler;
        GlobalEventMonitor monitor(pointer, scheduler);
        QStringList seen;
        QObject context;
        for (EventType type : {EventType::MouseMoved, EventType::LeftMouseDown, EventType::FlagsChanged}) {
            monitor.addMonitor(type, &context, [&seen](const GlobalEventMonitor::Event &event) {
                // Each event is recorded as its type number, its location and its modifier flags
                // in hex.
                seen << QStringLiteral("%1 %2,%3 %4")
                            .arg(int(event.type))
                            .arg(event.location.x())
                            .arg(event.location.y())
                            .arg(event.modifierFlags, 0, 16);
            });
        }
        pointer.moveTo({10, 20});
        pointer.setLeftButtonDown(true);
        // A key that changes no modifier (a letter) is no event.
        pointer.setModifierFlags(0);
        pointer.setModifierFlags(ModifierFlag::Option);
        QCOMPARE(seen, QStringList({"0 10,20 0", "1 10,20 0", "2 10,20 80000"}));
    }

    // Moves closer than 50 ms to the last one read are not read at all.
    void movesAreReadAtMostEvery50ms()
    {
        FakePointerDevice pointer;
        FakeScheduler scheduler;
        GlobalEventMonitor monitor(pointer, scheduler);
        QObject context;
        QList<QPointF> seen;
        monitor.addMonitor(EventType::MouseMoved, &context, [&seen](const auto &event) { seen << event.location; });
        const int before = pointer.queries;
        // Ten moves 10 ms apart give only two reads: the first move at once, and one later
        // position once the 50 ms wait has passed; the moves in between are never read.
        for (int step = 0; step < 10; ++step) {
            pointer.moveTo({double(step), 0});
            scheduler.advance(10ms);
        }
        QCOMPARE(seen, QList<QPointF>({{0, 0}, {6, 0}}));
        QCOMPARE(pointer.queries - before, 2);
    }

    void clicksOnTheProgramsOwnWindowsAreNotGlobal()
    {
        FakePointerDevice pointer;
        FakeScheduler scheduler;
        GlobalEventMonitor monitor(pointer, scheduler);
        QWidget menu(nullptr, Qt::Popup);
        menu.setGeometry(100, 100, 200, 100);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QObject context;
        int clicks = 0;
        monitor.addMonitor(EventType::LeftMouseDown, &context, [&clicks](const auto &) { ++clicks; });

        const auto clickAt = [&](QPointF qtPoint) {
            // The click point is given in Qt coordinates and converted with
            // ScreenCoordinates::fromQt into the coordinates the device reports.
            pointer.current.location = ScreenCoordinates::fromQt(qtPoint);
            pointer.setLeftButtonDown(true);
            pointer.setLeftButtonDown(false);
        };
        // This point lies inside the popup at 100,100 of size 200x100, so the click is not passed
        // on; 20,20 lies outside it and is.
        clickAt({150, 150});
        QCOMPARE(clicks, 0);
        clickAt({20, 20});
        QCOMPARE(clicks, 1);
    }

    void aMonitorWhoseContextIsGoneIsDropped()
    {
        FakePointerDevice pointer;
        FakeScheduler scheduler;
        GlobalEventMonitor monitor(pointer, scheduler);
        auto *context = new QObject;
        int calls = 0;
        monitor.addMonitor(EventType::MouseMoved, context, [&calls](const auto &) { ++calls; });
        delete context;
        QVERIFY(!monitor.isWatching());
        // Forcing the device to watch motion again shows that the callback itself is gone, not
        // just the watch.
        pointer.watched = Change::Motion;
        pointer.moveTo({1, 1});
        QCOMPARE(calls, 0);
    }
};

VANTREL_TEST(GlobalEventMonitorTest)
#include "GlobalEventMonitorTest.moc"
