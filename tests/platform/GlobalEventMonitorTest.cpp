/*
 * Drives GlobalEventMonitor with a fake pointer device and a fake scheduler. Advancing fake time
 * runs the monitor's polls, and each poll reads pointer.current. Each test changes that state
 * between polls and checks what reaches the callbacks: whether polling runs at all, which changes
 * become which events, that presses over the program's own windows are left out, and that a
 * monitor goes away with its context object.
 */
#include "platform/GlobalEventMonitor.h"
#include "platform/ModifierKeys.h"
#include "platform/ScreenCoordinates.h"
#include "support/FakePointerDevice.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QWidget>

using EventType = GlobalEventMonitor::EventType;

class GlobalEventMonitorTest : public QObject {
    Q_OBJECT
private slots:
    void pollsOnlyWhileAMonitorWantsEvents()
    {
        FakePointerDevice pointer;
        FakeScheduler scheduler;
        GlobalEventMonitor monitor(pointer, scheduler);
        scheduler.advance(std::chrono::seconds(10));
        // With no monitor added, ten seconds of fake time never query the device.
        QCOMPARE(pointer.queries, 0);

        QObject context;
        const auto id = monitor.addMonitor(EventType::MouseMoved, &context, [](const auto &) {});
        scheduler.advance(std::chrono::milliseconds(600));
        QCOMPARE(pointer.queries, 11); // the starting state and ten polls

        // Pausing the only monitor stops the polls, so there are no more queries and no scheduled
        // task is left.
        monitor.setPaused(id, true);
        scheduler.advance(std::chrono::seconds(10));
        QCOMPARE(pointer.queries, 11);
        QCOMPARE(scheduler.pendingCount(), 0);

        monitor.setPaused(id, false);
        // Once the monitor is removed there is nothing left to poll for, so polling ends.
        monitor.removeMonitor(id);
        QVERIFY(!monitor.isPolling());
    }

    void changesBecomeEvents()
    {
        FakePointerDevice pointer;
        FakeScheduler scheduler;
        GlobalEventMonitor monitor(pointer, scheduler);
        QStringList seen;
        QObject context;
        // Each callback records the type as a number, the location and the flags in hex, so the
        // expected strings below show the three types as 0, 1 and 2.
        for (EventType type : {EventType::MouseMoved, EventType::LeftMouseDown, EventType::FlagsChanged}) {
            monitor.addMonitor(type, &context, [&seen](const GlobalEventMonitor::Event &event) {
                seen << QStringLiteral("%1 %2,%3 %4")
                            .arg(int(event.type))
                            .arg(event.location.x())
                            .arg(event.location.y())
                            .arg(event.modifierFlags, 0, 16);
            });
        }
        const auto poll = [&] { scheduler.advance(GlobalEventMonitor::pollInterval); };
        // The first poll only takes the starting state, and nothing has changed yet.
        poll();
        QVERIFY(seen.isEmpty());
        pointer.current.location = {10, 20};
        poll();
        // Events come from changes between polls: the press is reported once, on the poll that
        // first sees the button down.
        pointer.current.leftButtonDown = true;
        poll();
        poll(); // still held: no second press
        pointer.current.modifierFlags = ModifierFlag::Option;
        poll();
        QCOMPARE(seen, QStringList({"0 10,20 0", "1 10,20 0", "2 10,20 80000"}));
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

        // Each call is one press and one release over two polls, which is one button-down change.
        // The point is given in Qt coordinates and converted to the device's.
        const auto clickAt = [&](QPointF qtPoint) {
            pointer.current.location = ScreenCoordinates::fromQt(qtPoint);
            pointer.current.leftButtonDown = true;
            scheduler.advance(GlobalEventMonitor::pollInterval);
            pointer.current.leftButtonDown = false;
            scheduler.advance(GlobalEventMonitor::pollInterval);
        };
        // This point lies inside the popup at 100,100 sized 200 by 100, so no press is reported.
        // The point 20,20 lies outside it.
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
        // The context is deleted before any poll runs, so the moved pointer never reaches the
        // callback.
        delete context;
        pointer.current.location = {1, 1};
        scheduler.advance(std::chrono::seconds(1));
        QCOMPARE(calls, 0);
    }
};

VANTREL_TEST(GlobalEventMonitorTest)
#include "GlobalEventMonitorTest.moc"
