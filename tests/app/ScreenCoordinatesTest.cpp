/*
 * Checks conversion between Qt's screen coordinates and the dock's own coordinates on a fixed 1440
 * × 900 display. The data-driven test takes a pointer on the display's outermost row or column and
 * converts it using the pixel size and display height. The result must fall in the reveal zone
 * that DockZones builds for the stored position and window, and converting back must give the
 * exact same point. The second test converts a rectangle both ways.
 */
#include "dock/geometry/DockZones.h"
#include "platform/desktop/ScreenCoordinates.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// A 1440 × 900 primary display, in the dock's coordinates.
const QRectF display(0, 0, 1440, 900);

} // namespace

class ScreenCoordinatesTest : public QObject {
    Q_OBJECT
private slots:
    // The pointer can only reach the display's outermost pixels: those must lie in the reveal zones.
    void outermostPixelsAreInTheEdgeZones_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QRectF>("window");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("pixelSize");
        QTest::newRow("lowest row") << "Bottom Center" << QRectF(410, 5, 620, 65) << QPointF(700, 899) << 1.0;
        // At twice the density a pixel is half a unit tall, so the lowest row starts at 899.5
        // rather than 899.
        QTest::newRow("lowest row at twice the density")
            << "Bottom Left" << QRectF(5, 5, 620, 65) << QPointF(100, 899.5) << 0.5;
        QTest::newRow("rightmost column") << "Right" << QRectF(1375, 160, 85, 579) << QPointF(1439, 450) << 1.0;
        QTest::newRow("topmost row of a top dock")
            << "Top Center" << QRectF(410, 815, 620, 85) << QPointF(700, 0) << 1.0;
    }

    void outermostPixelsAreInTheEdgeZones()
    {
        QFETCH(QString, position);
        QFETCH(QRectF, window);
        QFETCH(QPointF, pointer);
        QFETCH(double, pixelSize);
        const QPointF location = ScreenCoordinates::fromQt(pointer, pixelSize, display.height());
        QVERIFY(DockZones::contains(DockZones::edgeZone(DockPosition::fromStoredText(position), window, display), location));
        QCOMPARE(ScreenCoordinates::toQt(location, pixelSize, display.height()), pointer);
    }

    void rectanglesKeepTheirExtent()
    {
        const QRectF qtWindow(100, 0, 300, 200);
        // Only y moves: it is flipped about the height, 900 − 0 − 200 = 700, while x, width and
        // height are kept.
        const QRectF frame = ScreenCoordinates::fromQt(qtWindow, 900);
        QCOMPARE(frame, QRectF(100, 700, 300, 200));
        QCOMPARE(ScreenCoordinates::toQt(frame, 900), qtWindow);
    }
};

VANTREL_TEST(ScreenCoordinatesTest)
#include "ScreenCoordinatesTest.moc"
