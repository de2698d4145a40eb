/*
 * Checks that X11FloatingWindow::strutFor turns a strip reserved on one edge into the twelve strut
 * values, with each depth measured from the edge of the whole root window rather than from the
 * strip's own display.
 */
#include "platform/x11/X11FloatingWindow.h"
#include "support/TestRegistry.h"

#include <QTest>

using Strut = X11FloatingWindow::Strut;
using Edge = ReservedStrip::Edge;

class X11FloatingWindowTest : public QObject {
    Q_OBJECT
private slots:
    // A strut's depths count from the edges of the whole root window, so a
    // strip on one of several displays reaches over the others' margins.
    void strutCountsFromTheRootsEdges_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("root");
        QTest::addColumn<Strut>("strut");
        const QSize lone(1440, 900);
        const QSize pair(3360, 1080);
        // The values run as the left, right, top and bottom depths, then an inclusive start and
        // end for the left, right, top and bottom edges in turn; here the depth is 900 - 785 = 115
        // and the strip spans x 0 to 1439.
        QTest::newRow("bottom of a lone display") << int(Edge::Bottom) << QRect(0, 785, 1440, 115) << lone
                                                  << Strut { 0, 0, 0, 115, 0, 0, 0, 0, 0, 0, 0, 1439 };
        // The same strip against a 1080-high root needs 1080 - 785 = 295.
        QTest::newRow("bottom of the shorter display") << int(Edge::Bottom) << QRect(0, 785, 1440, 115) << pair
                                                       << Strut { 0, 0, 0, 295, 0, 0, 0, 0, 0, 0, 0, 1439 };
        QTest::newRow("top of the second display") << int(Edge::Top) << QRect(1440, 0, 1920, 80) << pair
                                                   << Strut { 0, 0, 80, 0, 0, 0, 0, 0, 1440, 3359, 0, 0 };
        QTest::newRow("left of a lone display")
            << int(Edge::Left) << QRect(0, 0, 115, 900) << lone << Strut { 115, 0, 0, 0, 0, 899, 0, 0, 0, 0, 0, 0 };
        // The strip ends at x 1440, so its depth from the root's right edge is 3360 - 1325 = 2035.
        QTest::newRow("right of the first display") << int(Edge::Right) << QRect(1325, 0, 115, 900) << pair
                                                    << Strut { 0, 2035, 0, 0, 0, 0, 0, 899, 0, 0, 0, 0 };
    }

    void strutCountsFromTheRootsEdges()
    {
        QFETCH(int, edge);
        QFETCH(QRect, area);
        QFETCH(QSize, root);
        QFETCH(Strut, strut);
        QCOMPARE(X11FloatingWindow::strutFor(Edge(edge), area, root), strut);
    }
};

VANTREL_TEST(X11FloatingWindowTest)
#include "X11FloatingWindowTest.moc"
