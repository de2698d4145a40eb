#include "DockViewFixture.h"

#include "dock/icons/AppIconView.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockItemsRow.h"
#include "dock/view/DockScrollArea.h"
#include "dock/view/DockView.h"
#include "items/SettingsKeys.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <limits>

using namespace std::chrono_literals;

// A row longer than its dock scrolls under a pointer that stays still.
class DockScrollHoverTest : public QObject {
    Q_OBJECT
private slots:
    void scrollHoversWhatIsNowUnderThePointer_data()
    {
        QTest::addColumn<QString>("position");
        QTest::newRow("bottom") << "Bottom Center";
        QTest::newRow("left") << "Left";
    }

    // The icon the row brought under the pointer is hovered and labelled;
    // the one it took away is neither.
    void scrollHoversWhatIsNowUnderThePointer()
    {
        QFETCH(QString, position);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        for (int i = 0; i < 30; ++i)
            fixture.pin(QStringLiteral("App %1").arg(i));
        DockView view(fixture.services(true), fixture.items(true));
        // On the screen, so that labels show.
        view.setGeometry(view.isVertical() ? QRect(100, 100, 66, 400) : QRect(100, 300, 600, 66));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The icons learn where they are on the screen, for their labels.
        fixture.scheduler.advance(1s);
        DockScrollArea *area = view.appList()->scrollArea();
        QVERIFY(area);
        DockItemsRow *row = view.appList()->row();
        QWidget *viewport = area->viewport();
        // The pointer rests on the middle of the icon nearest the viewport's centre.
        QPoint at = viewport->rect().center();
        int nearest = std::numeric_limits<int>::max();
        for (AppIconView *icon : view.appList()->appIcons()) {
            const QPoint centre = row->mapTo(viewport, row->frameOf(icon).center().toPoint());
            if ((centre - viewport->rect().center()).manhattanLength() < nearest) {
                nearest = (centre - viewport->rect().center()).manhattanLength();
                at = centre;
            }
        }
        const auto iconUnderPointer = [&] { return qobject_cast<AppIconView *>(row->iconAt(row->mapFrom(viewport, at))); };

        QCursor::setPos(viewport->mapToGlobal(at));
        QTest::mouseMove(row, row->mapFrom(viewport, at));
        AppIconView *before = iconUnderPointer();
        QVERIFY(before);
        QTRY_VERIFY_WITH_TIMEOUT(before->isHovered(), 5000);
        fixture.scheduler.advance(2s);
        QCOMPARE(fixture.overlay.visibleLabel()->text, before->appName());

        // Turned until another icon is under the pointer.
        AppIconView *after = before;
        for (int turn = 0; turn < 20 && (!after || after == before); ++turn) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(viewport, &wheel);
            after = iconUnderPointer();
        }
        QVERIFY(after && after != before);
        QTRY_VERIFY_WITH_TIMEOUT(after->isHovered(), 5000);
        QVERIFY(!before->isHovered());
        fixture.scheduler.advance(2s);
        QCOMPARE(fixture.overlay.visibleLabel()->text, after->appName());
    }
};

VANTREL_TEST(DockScrollHoverTest)
#include "DockScrollHoverTest.moc"
