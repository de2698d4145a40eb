/*
 * Tests PopoverState, which holds the presented content, its size and position, and a scale
 * animated on a FakeScheduler. It also tests ScaleFromPixelAnchor and PopoverHost, the widget that
 * draws the box on a window. present shows the content at once at scale 1 with a 200 ms OutCubic
 * transition. hidePopover shrinks to 0.95 over 50 ms, and only then does isPresented turn false,
 * with the last size and position kept. Time moves only through scheduler.advance, so each step of
 * the hide is checked exactly.
 */
#include "kit/popovers/PopoverHost.h"
#include "kit/popovers/PopoverState.h"
#include "kit/style/ScaleFromPixelAnchor.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Builds content of a fixed height; the host takes this height for its box, whatever size is
// passed to present.
QWidget *list(int height)
{
    auto *content = new QWidget;
    content->setFixedHeight(height);
    return content;
}

} // namespace

class PopoverStateTest : public QObject {
    Q_OBJECT
private slots:
    void startsHidden()
    {
        FakeScheduler scheduler;
        const PopoverState popover(scheduler);
        QVERIFY(!popover.isPresented());
        // Before any present the state already has scale 0.95, size 200 × 200 and position (100,
        // 100).
        QCOMPARE(popover.scale(), 0.95);
        QCOMPARE(popover.size(), QSizeF(200, 200));
        QCOMPARE(popover.position(), QPointF(100, 100));
        QCOMPARE(popover.content(), nullptr);
    }

    void presentGrowsAndHideEndsAfterShrinking()
    {
        FakeScheduler scheduler;
        PopoverState popover(scheduler);
        popover.present(list(100), QSizeF(220, 420), QPointF(30, 40));
        QVERIFY(popover.isPresented());
        QCOMPARE(popover.scale(), 1.0);
        QCOMPARE(popover.scaleTransition()->duration, 200ms);
        QCOMPARE(popover.scaleTransition()->curve.type(), QEasingCurve::OutCubic);

        popover.hidePopover();
        QCOMPARE(popover.scale(), 0.95);
        QCOMPARE(popover.scaleTransition()->duration, 50ms);
        // At 49 ms the popover is still presented; the hide ends only when the full 50 ms has
        // passed.
        scheduler.advance(49ms);
        QVERIFY(popover.isPresented());
        scheduler.advance(1ms);
        QVERIFY(!popover.isPresented());
        QCOMPARE(popover.scale(), 0.95);
        // Hiding keeps the size and position of the last present.
        QCOMPARE(popover.size(), QSizeF(220, 420));
        QCOMPARE(popover.position(), QPointF(30, 40));
    }

    void hidingWhenHiddenWritesAgain()
    {
        FakeScheduler scheduler;
        PopoverState popover(scheduler);
        QSignalSpy changes(&popover, &PopoverState::changed);
        popover.hidePopover();
        scheduler.advance(50ms);
        QVERIFY(!popover.isPresented());
        // Even with nothing presented, hidePopover and its end 50 ms later together emit changed
        // twice.
        QCOMPARE(changes.count(), 2);
    }

    void listOpenedWhileShrinkingStays()
    {
        FakeScheduler scheduler;
        PopoverState popover(scheduler);
        popover.present(list(100), QSizeF(200, 200), QPointF());
        popover.hidePopover();
        scheduler.advance(20ms);
        // A present 20 ms into the shrink must cancel its pending end: 100 ms later, well past the
        // 30 ms that were left, the popover is still presented at scale 1.
        popover.present(list(100), QSizeF(200, 200), QPointF());
        scheduler.advance(100ms);
        QVERIFY(popover.isPresented());
        QCOMPARE(popover.scale(), 1.0);
    }

    void replacedContentIsDeleted()
    {
        FakeScheduler scheduler;
        PopoverState popover(scheduler);
        QPointer<QWidget> first = list(10);
        popover.present(first, QSizeF(200, 200), QPointF());
        popover.present(list(10), QSizeF(200, 200), QPointF());
        // The replaced content goes through deferred deletion, so those events are flushed before
        // the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    void anchor_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("drawnAt");
        QTest::newRow("scale 1 keeps points") << 1.0 << QPointF(100, 50) << QPointF(7, 9) << QPointF(7, 9);
        // At scale 0.5 about anchor (100, 50), the origin maps to (100 − 100 × 0.5, 50 − 50 × 0.5)
        // = (50, 25).
        QTest::newRow("origin moves toward the anchor") << 0.5 << QPointF(100, 50) << QPointF(0, 0) << QPointF(50, 25);
        QTest::newRow("anchor stays") << 0.5 << QPointF(100, 50) << QPointF(100, 50) << QPointF(100, 50);
        // The point maps to anchor + scale × (point − anchor): (10, 10) + 2 × (10, −10) = (30,
        // −10).
        QTest::newRow("grows away from the anchor") << 2.0 << QPointF(10, 10) << QPointF(20, 0) << QPointF(30, -10);
    }

    void anchor()
    {
        QFETCH(qreal, scale);
        QFETCH(QPointF, anchor);
        QFETCH(QPointF, point);
        QFETCH(QPointF, drawnAt);
        const ScaleFromPixelAnchor modifier{scale, anchor};
        QCOMPARE(modifier.transform().map(point), drawnAt);
    }

    void hostCentresTheBoxAndDismissesOnAClickOutside()
    {
        FakeScheduler scheduler;
        PopoverState popover(scheduler);
        QWidget window;
        window.resize(600, 500);
        auto *button = new QPushButton(QStringLiteral("Position"), &window);
        button->setGeometry(20, 20, 120, 30);
        PopoverHost host(popover, &window);
        window.show();
        QVERIFY(!host.isVisible());

        // The middle of the 420-high frame is at y = 40 + 210 = 250, so the 100-high box starts at
        // 250 − 50 = 200.
        popover.present(list(100), QSizeF(220, 420), QPointF(300, 40));
        QVERIFY(host.isVisible());
        // Centred on the middle of 220 × 420 at (300, 40), whatever the content's height.
        QCOMPARE(host.boxGeometry(), QRect(300, 200, 220, 100));

        // (400, 250) lies inside the box, which spans x 300 to 520 and y 200 to 300, so the
        // popover stays presented.
        QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(400, 250));
        QVERIFY(popover.isPresented());

        QSignalSpy clicks(button, &QPushButton::clicked);
        // (10, 480) lies outside the box, so this click starts the hide.
        QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(10, 480));
        QCOMPARE(popover.scale(), 0.95);
        // While the list shrinks, the clear layer still takes the clicks
        // meant for the controls below it.
        QTest::mouseClick(&host, Qt::LeftButton, {}, button->geometry().center());
        QCOMPARE(clicks.count(), 0);
        // Once the 50 ms shrink ends, the host hides itself and its drawn scale stays at 0.95.
        scheduler.advance(50ms);
        QVERIFY(!host.isVisible());
        QCOMPARE(host.drawnScale(), 0.95);
    }

    // A list replaced within one turn of the event loop is gone from the box at once.
    void replacedListLeavesTheBoxAtOnce()
    {
        FakeScheduler scheduler;
        PopoverState popover(scheduler);
        QWidget window;
        window.resize(600, 500);
        PopoverHost host(popover, &window);
        window.show();
        QPointer<QWidget> first = list(100);
        popover.present(first, QSizeF(220, 420), QPointF(300, 40));
        QWidget *second = list(100);
        popover.present(second, QSizeF(220, 420), QPointF(300, 40));
        // The first list is still alive, because its deletion waits for the event loop, but it is
        // already hidden.
        QVERIFY(first && !first->isVisible());
        QVERIFY(second->isVisible());
    }

    void framesAreInTheHostsCoordinates()
    {
        FakeScheduler scheduler;
        PopoverState popover(scheduler);
        QWidget window;
        auto *sheet = new QWidget(&window);
        sheet->setGeometry(50, 40, 400, 300);
        auto *button = new QPushButton(sheet);
        button->setGeometry(10, 20, 120, 30);
        PopoverHost host(popover, sheet);
        // The button's frame is given relative to the sheet the host was built on, so the sheet's
        // (50, 40) offset within the window is not added.
        QCOMPARE(popover.frameInHost(button), QRectF(10, 20, 120, 30));
    }
};

VANTREL_TEST(PopoverStateTest)
#include "PopoverStateTest.moc"
