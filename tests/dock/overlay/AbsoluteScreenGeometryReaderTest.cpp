/*
 * Tests AbsoluteScreenGeometryReader, which watches a widget and reports, through a callback, a
 * rectangle given by another callback in the widget's coordinates, mapped to global screen
 * coordinates. A FakeScheduler supplies both the timers and the clock, so throttling is driven by
 * advancing time rather than waiting. The tests check that reports are throttled yet the last
 * position arrives, that a wall clock set back does not stall them, and that a widget never shown
 * reports nothing.
 */
#include "dock/overlay/AbsoluteScreenGeometryReader.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QWidget>

using namespace std::chrono_literals;

class AbsoluteScreenGeometryReaderTest : public QObject {
    Q_OBJECT
private slots:
    // Reports come at most every 0.1 s, and the last position is never lost.
    void reportsAreThrottledButTheLastOneComes()
    {
        FakeScheduler scheduler;
        QWidget window;
        window.setGeometry(100, 100, 300, 100);
        auto *icon = new QWidget(&window);
        icon->setGeometry(10, 20, 48, 66);
        QList<QRectF> reports;
        // The rect callback gives an offset of (4, 13) inside the icon; each report carries that
        // corner's global position.
        AbsoluteScreenGeometryReader reader(icon, scheduler, [] { return QRectF(4, 13, 40, 40); },
                                            [&](const QRectF &rect) { reports.append(rect); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Showing the window alone reports nothing before time passes.
        QVERIFY(reports.isEmpty());

        // Two moves inside one throttle window give one report at the last position: the icon at
        // (50, 20) plus the offset (4, 13) gives (54, 33) in the window.
        icon->move(30, 20);
        icon->move(50, 20);
        scheduler.advance(50ms);
        // 50 ms in, the report is still held back.
        QVERIFY(reports.isEmpty());
        scheduler.advance(100ms);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.last().topLeft(), QPointF(window.mapToGlobal(QPoint(54, 33))));

        // After 200 ms without a report, a move of the whole window reports at once with no time
        // advanced, the same window point now mapping to its new global place.
        scheduler.advance(200ms);
        window.move(200, 100);
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.last().topLeft(), QPointF(window.mapToGlobal(QPoint(54, 33))));
    }

    // The wall clock set back an hour must not hold reports back for an hour.
    void aClockSetBackDoesNotStopReports()
    {
        // A scheduler whose now() can be shifted while its timers keep running.
        struct AdjustableClock : FakeScheduler {
            qint64 shiftSeconds = 0;
            QDateTime now() const override { return FakeScheduler::now().addSecs(shiftSeconds); }
        } scheduler;
        QWidget window;
        window.setGeometry(100, 100, 300, 100);
        auto *icon = new QWidget(&window);
        QList<QRectF> reports;
        AbsoluteScreenGeometryReader reader(icon, scheduler, [] { return QRectF(0, 0, 40, 40); },
                                            [&](const QRectF &rect) { reports.append(rect); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        scheduler.advance(200ms);
        const qsizetype before = reports.size();
        // Only now() jumps back an hour; 200 ms of scheduled time must still bring the report.
        scheduler.shiftSeconds = -3600;
        icon->move(30, 20);
        scheduler.advance(200ms);
        QCOMPARE(reports.size(), before + 1);
        // With a zero offset the report's corner is the icon's own position.
        QCOMPARE(reports.last().topLeft(), QPointF(window.mapToGlobal(QPoint(30, 20))));
    }

    void nothingIsReportedWhileHidden()
    {
        FakeScheduler scheduler;
        QWidget view;
        int reports = 0;
        AbsoluteScreenGeometryReader reader(&view, scheduler, [] { return QRectF(0, 0, 10, 10); },
                                            [&](const QRectF &) { ++reports; });
        scheduler.advance(1s);
        view.move(10, 10);
        // Even an explicit update on a widget that was never shown reports nothing.
        reader.update();
        scheduler.advance(1s);
        QCOMPARE(reports, 0);
    }
};

VANTREL_TEST(AbsoluteScreenGeometryReaderTest)
#include "AbsoluteScreenGeometryReaderTest.moc"
