/*
 * Checks that RevealStrip::area, given a stored position text, the dock's frame and its display's
 * frame, returns the strip the dock reveals from, with y = 0 as the display's lowest row.
 */
#include "dock/window/RevealStrip.h"
#include "items/DockPosition.h"
#include "support/TestRegistry.h"

#include <QTest>

class RevealStripTest : public QObject {
    Q_OBJECT
private slots:
    void liesAlongTheDocksEdge_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QRectF>("dock");
        QTest::addColumn<QRectF>("display");
        QTest::addColumn<QRectF>("strip");
        const QRectF display(0, 0, 1440, 900);
        QTest::newRow("bottom, floating") << "Bottom Center" << QRectF(410, 25, 620, 65) << display
                                          << QRectF(410, 0, 620, 1);
        QTest::newRow("bottom left, at the edge") << "Bottom Left" << QRectF(0, 5, 620, 65) << display
                                                  << QRectF(0, 0, 620, 1);
        // A top strip sits on row 899, the last of a 900-point display; a right strip sits on
        // column 1439.
        QTest::newRow("top") << "Top Center" << QRectF(410, 810, 620, 65) << display << QRectF(410, 899, 620, 1);
        QTest::newRow("left") << "Left" << QRectF(25, 300, 65, 300) << display << QRectF(0, 300, 1, 300);
        QTest::newRow("right") << "Right" << QRectF(1350, 300, 65, 300) << display << QRectF(1439, 300, 1, 300);
        // This display starts at y 900, so the strip sits on its own lowest row, 900, beneath a
        // dock floating 25 points above at 925.
        QTest::newRow("a second display, above the first's top")
            << "Bottom Right" << QRectF(2000, 925, 620, 65) << QRectF(1440, 900, 1280, 800)
            << QRectF(2000, 900, 620, 1);
        QTest::newRow("a position the dock does not know: the bottom")
            << "Middle" << QRectF(410, 25, 620, 65) << display << QRectF(410, 0, 620, 1);
    }

    // One point thick, on the display's own edge, as long as the dock beside it.
    void liesAlongTheDocksEdge()
    {
        QFETCH(QString, position);
        QFETCH(QRectF, dock);
        QFETCH(QRectF, display);
        QFETCH(QRectF, strip);
        QCOMPARE(RevealStrip::area(DockPosition::fromStoredText(position), dock, display), strip);
    }
};

VANTREL_TEST(RevealStripTest)
#include "RevealStripTest.moc"
