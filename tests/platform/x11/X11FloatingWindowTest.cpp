/*
 * Checks how a floating window's strip, given as the edge it hugs and the rectangle it covers,
 * becomes the strut reserved on the X root window, or no strut at all. Each data row gives a root
 * size, the display rectangles and the expected twelve values. Read from the rows, those values
 * are the left, right, top and bottom depths, then the start and end of the left, right, top and
 * bottom spans. The test slot passes each row straight to X11FloatingWindow::strutFor and compares
 * the result.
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
    // strip on one of several displays reaches over the others' margins; a
    // strip along an edge where two displays meet would reach over the other
    // display and gets no strut.
    void strutCountsFromTheRootsEdges_data()
    {
        // The edge travels as an int because the enum is not registered as a test data type; the
        // test slot casts it back.
        QTest::addColumn<int>("edge");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("root");
        QTest::addColumn<QList<QRect>>("displays");
        QTest::addColumn<std::optional<Strut>>("strut");
        const QSize lone(1440, 900);
        const QList<QRect> alone { QRect(0, 0, 1440, 900) };
        // Side by side: 1440 × 900, then 1280 × 800 to its right, tops aligned.
        const QSize pair(2720, 900);
        // Only the 1440 × 900 display reaches the root's bottom between x 0 and 1439; below the
        // second display, rows 800 to 899 belong to no display.
        const QList<QRect> both { QRect(0, 0, 1440, 900), QRect(1440, 0, 1280, 800) };
        // Depth 900 − 785 = 115 from the root's bottom, spanning x 0 to 1439, the strip's last
        // column being 0 + 1440 − 1.
        QTest::newRow("bottom of a lone display") << int(Edge::Bottom) << QRect(0, 785, 1440, 115) << lone << alone
                                                  << std::optional(Strut { 0, 0, 0, 115, 0, 0, 0, 0, 0, 0, 0, 1439 });
        QTest::newRow("left of a lone display") << int(Edge::Left) << QRect(0, 0, 115, 900) << lone << alone
                                                << std::optional(Strut { 115, 0, 0, 0, 0, 899, 0, 0, 0, 0, 0, 0 });
        QTest::newRow("first display, top") << int(Edge::Top) << QRect(0, 0, 1440, 115) << pair << both
                                            << std::optional(Strut { 0, 0, 115, 0, 0, 0, 0, 0, 0, 1439, 0, 0 });
        QTest::newRow("first display, bottom") << int(Edge::Bottom) << QRect(0, 785, 1440, 115) << pair << both
                                               << std::optional(Strut { 0, 0, 0, 115, 0, 0, 0, 0, 0, 0, 0, 1439 });
        QTest::newRow("first display, left") << int(Edge::Left) << QRect(0, 0, 115, 900) << pair << both
                                             << std::optional(Strut { 115, 0, 0, 0, 0, 899, 0, 0, 0, 0, 0, 0 });
        // The strip ends at x 1440, where the second display starts, so a right strut would cover
        // that whole display.
        QTest::newRow("first display, right: the inner edge")
            << int(Edge::Right) << QRect(1325, 0, 115, 900) << pair << both << std::optional<Strut>();
        QTest::newRow("second display, top") << int(Edge::Top) << QRect(1440, 0, 1280, 115) << pair << both
                                             << std::optional(Strut { 0, 0, 115, 0, 0, 0, 0, 0, 1440, 2719, 0, 0 });
        // The strip starts at y 685 but the root is 900 tall, so the depth is 900 − 685 = 215,
        // covering the 100 dead rows too; its span runs from x 1440 to 1440 + 1280 − 1 = 2719.
        QTest::newRow("second display, bottom: over the dead corner")
            << int(Edge::Bottom) << QRect(1440, 685, 1280, 115) << pair << both
            << std::optional(Strut { 0, 0, 0, 215, 0, 0, 0, 0, 0, 0, 1440, 2719 });
        QTest::newRow("second display, left: the inner edge")
            << int(Edge::Left) << QRect(1440, 0, 115, 800) << pair << both << std::optional<Strut>();
        // The right depth counts from x 2720, the root's right edge, and the span ends at 800 − 1
        // = 799.
        QTest::newRow("second display, right") << int(Edge::Right) << QRect(2605, 0, 115, 800) << pair << both
                                               << std::optional(Strut { 0, 115, 0, 0, 0, 0, 0, 799, 0, 0, 0, 0 });
        // Stacked: the bottom of the upper display meets the lower one.
        const QList<QRect> stacked { QRect(0, 0, 1440, 900), QRect(0, 900, 1440, 900) };
        QTest::newRow("upper display, bottom: the inner edge")
            << int(Edge::Bottom) << QRect(0, 785, 1440, 115) << QSize(1440, 1800) << stacked << std::optional<Strut>();
        // The depth counts from the root's bottom at 1800: 1800 − 1685 = 115.
        QTest::newRow("lower display, bottom") << int(Edge::Bottom) << QRect(0, 1685, 1440, 115) << QSize(1440, 1800)
                                               << stacked
                                               << std::optional(Strut { 0, 0, 0, 115, 0, 0, 0, 0, 0, 0, 0, 1439 });
    }

    void strutCountsFromTheRootsEdges()
    {
        QFETCH(int, edge);
        QFETCH(QRect, area);
        QFETCH(QSize, root);
        QFETCH(QList<QRect>, displays);
        QFETCH(std::optional<Strut>, strut);
        QCOMPARE(X11FloatingWindow::strutFor(Edge(edge), area, root, displays), strut);
    }
};

VANTREL_TEST(X11FloatingWindowTest)
#include "X11FloatingWindowTest.moc"
