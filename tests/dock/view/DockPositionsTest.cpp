#include "DockViewFixture.h"

#include "dock/drawing/DockBackground.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockView.h"
#include "items/SettingsKeys.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <QTest>

using namespace std::chrono_literals;

// The dock at each edge of a display, as a window without translucency shows it.
class DockPositionsTest : public QObject {
    Q_OBJECT
private slots:
    void paintedRegionIsWhatThePaintCovers_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("border");
        QTest::addColumn<bool>("indicator");
        for (const char *position : { "Bottom Center", "Top Center", "Left", "Right" }) {
            QTest::addRow("%s", position) << position << true << true;
            QTest::addRow("%s, no border", position) << position << false << true;
            QTest::addRow("%s, no indicator", position) << position << true << false;
            QTest::addRow("%s, no border, no indicator", position) << position << false << false;
        }
    }

    // A window cut to the outline shows every pixel inside it as painted:
    // none is left clear (drawn black without a compositor), and nothing
    // painted lies outside. Only pixels along the edge may go either way.
    void paintedRegionIsWhatThePaintCovers()
    {
        QFETCH(QString, position);
        QFETCH(bool, border);
        QFETCH(bool, indicator);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        fixture.defaults.setValue(Keys::customDockShowBorderAroundDock.key(), !border);
        fixture.defaults.setValue(Keys::customDockOpenAppsIndicator.key(), !indicator);
        DockView view(fixture.services(), fixture.items());
        // As large as the window the layout gives a dock of 40-point icons, longer than its content.
        view.resize(view.isVertical() ? QSize(85, 500) : QSize(500, 85));
        view.show();
        QCoreApplication::sendPostedEvents();
        // The shape follows a change of the look on a view already shown.
        QVERIFY(!view.paintedRegion().isEmpty());
        fixture.defaults.setValue(Keys::customDockShowBorderAroundDock.key(), border);
        fixture.defaults.setValue(Keys::customDockOpenAppsIndicator.key(), indicator);
        fixture.defaults.setValue(Keys::customDockBlendBackground.key(), false);
        fixture.defaults.setValue(Keys::customDockOpacity.key(), 1.0);
        fixture.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#204060"));
        QCoreApplication::sendPostedEvents();

        QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&frame);
        // What the view paints itself, its items aside.
        const QImage image = view.background().image();
        QCOMPARE(image.size(), view.size());
        const QRegion shape = view.paintedRegion();
        QVERIFY(!shape.isEmpty());
        QRegion within = shape;
        QRegion around = shape;
        // Two pixels either way: the antialiased edge, and the mask's polygon on whole pixels.
        for (const QPoint step : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1), QPoint(2, 0),
                                   QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2), QPoint(1, 1), QPoint(-1, -1),
                                   QPoint(1, -1), QPoint(-1, 1) }) {
            within &= shape.translated(step);
            around |= shape.translated(step);
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                const QPoint pixel(x, y);
                if (within.contains(pixel))
                    QVERIFY2(alpha >= 100, qPrintable(QStringLiteral("(%1, %2) inside is clear").arg(x).arg(y)));
                else if (!around.contains(pixel))
                    QVERIFY2(alpha == 0, qPrintable(QStringLiteral("(%1, %2) outside is painted").arg(x).arg(y)));
            }
        }
    }

    void columnClockFitsAcrossTheDock_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<double>("iconSize");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("alignment");
        QTest::newRow("left, with the date") << "Left" << 40.0 << true << "Center";
        QTest::newRow("right, with the date") << "Right" << 40.0 << true << "Center";
        QTest::newRow("left, time only") << "Left" << 40.0 << false << "Center";
        QTest::newRow("left, small icons") << "Left" << 24.0 << true << "Start";
        QTest::newRow("right, large icons") << "Right" << 72.0 << true << "End";
    }

    // The clock's label, however it wraps, lies whole within the dock's
    // width, and its slot grows with its lines.
    void columnClockFitsAcrossTheDock()
    {
        QFETCH(QString, position);
        QFETCH(double, iconSize);
        QFETCH(bool, date);
        QFETCH(QString, alignment);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        fixture.defaults.setValue(Keys::customDockIconSize.key(), iconSize);
        fixture.defaults.setValue(Keys::customDockShowTime.key(), true);
        fixture.defaults.setValue(Keys::customDockShowDate.key(), date);
        fixture.defaults.setValue(Keys::customDockTimeAlignment.key(), alignment);
        DockView view(fixture.services(true), fixture.items(true), {}, std::make_unique<ClockParts>());
        view.resize(int(iconSize) + 45, 700);
        view.show();
        fixture.scheduler.advance(1s);
        QCoreApplication::sendPostedEvents();

        auto *clock = view.clockSlot()->findChild<DockClock *>();
        QVERIFY(clock && clock->isVisible());
        const QRect onView(clock->mapTo(&view, QPoint(0, 0)), clock->size());
        const QRectF dock = view.dockRect();
        QVERIFY2(onView.left() >= dock.left() && onView.right() < dock.right(),
                 qPrintable(QStringLiteral("clock across %1..%2, dock %3..%4")
                                .arg(onView.left())
                                .arg(onView.right())
                                .arg(dock.left())
                                .arg(dock.right())));
        QVERIFY(clock->width() >= clock->sizeHint().width());
        QVERIFY(clock->height() >= clock->sizeHint().height());
        QVERIFY(!view.clockSlot()->geometry().intersects(view.appList()->geometry()));
    }
};

VANTREL_TEST(DockPositionsTest)
#include "DockPositionsTest.moc"
