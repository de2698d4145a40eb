/*
 * Checks of the dock's shape helpers: corner flags, rounded-corner and inset-circle paths, and
 * which corners a dock rounds at each position. Other checks cover where content starts for an
 * alignment, the dock's thickness, and how a point in a row maps into a turned column. Each check
 * calls one helper with fixed numbers and compares the result.
 */
#include "dock/drawing/RoundedCorner.h"
#include "dock/geometry/DockGeometry.h"
#include "dock/geometry/InsetCircle.h"
#include "support/TestRegistry.h"

#include <QTest>

using C = UIRectCornerFlag;

class DockShapesTest : public QObject {
    Q_OBJECT
private slots:
    void cornerValues()
    {
        // The four flags OR to 15, the same value allCorners has.
        QCOMPARE(int(C::topLeft | C::topRight | C::bottomLeft | C::bottomRight), 15);
        QCOMPARE(UIRectCorner(C::topLeft | C::topRight | C::bottomLeft | C::bottomRight), UIRectCorner(C::allCorners));
    }

    // A point just inside a corner of the rectangle lies in the shape only
    // when that corner is sharp.
    void roundedCorner_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("corners");
        QTest::addColumn<QList<bool>>("cornerInside"); // top left, top right, bottom left, bottom right
        QTest::addColumn<bool>("edgeMidpointsInside");
        // In these rows 1 is the top left and 12 covers the bottom two; fromInt drops the unknown
        // bit 16, so 16 | 1 rounds only the top left.
        QTest::newRow("all corners") << 16.0 << 15 << QList<bool>{false, false, false, false} << true;
        QTest::newRow("bottom two") << 16.0 << 12 << QList<bool>{true, true, false, false} << true;
        QTest::newRow("none") << 16.0 << 0 << QList<bool>{true, true, true, true} << true;
        QTest::newRow("zero radius") << 0.0 << 15 << QList<bool>{true, true, true, true} << true;
        QTest::newRow("unknown bits ignored") << 16.0 << (16 | 1) << QList<bool>{false, true, true, true} << true;
        // A zero or infinite radius leaves every corner sharp.
        QTest::newRow("infinite radius") << qInf() << 15 << QList<bool>{true, true, true, true} << true;
    }

    void roundedCorner()
    {
        QFETCH(double, radius);
        QFETCH(int, corners);
        QFETCH(QList<bool>, cornerInside);
        QFETCH(bool, edgeMidpointsInside);

        const QRectF rect(0, 0, 300, 60);
        const QPainterPath path = RoundedCorner{radius, UIRectCorner::fromInt(corners)}.path(rect);
        const QList<QPointF> nearCorners{{1, 1}, {299, 1}, {1, 59}, {299, 59}};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(path.contains(nearCorners[i]), cornerInside[i]);
        QCOMPARE(path.contains(QPointF(150, 1)) && path.contains(QPointF(1, 30)), edgeMidpointsInside);
        // Rounding never changes the bounding box.
        QCOMPARE(path.boundingRect(), rect);
    }

    void radiusIsLimitedToHalfTheShorterSide()
    {
        // 48 is more than half the 60 height, so 30 is used.
        const QPainterPath path = RoundedCorner{48, C::allCorners}.path(QRectF(0, 0, 300, 60));
        // With radius 30 the left end is a half circle: its leftmost point is at mid-height.
        QVERIFY(path.contains(QPointF(0.5, 30)));
        QVERIFY(!path.contains(QPointF(2, 10)));
        QVERIFY(path.contains(QPointF(31, 1)));
        const RoundedCorner corner{16, C::allCorners};
        // Even with radius 16, a zero-width rectangle gives a path of zero width.
        QCOMPARE(corner.path(QRectF(0, 0, 0, 60)).boundingRect().width(), 0.0);
    }

    void insetCircle()
    {
        const InsetCircle circle{7};
        // An inset of 7 on each side of 40 leaves a 26 circle; inset(2) adds to the amount, 7 + 2
        // = 9.
        QCOMPARE(circle.path(QRectF(0, 0, 40, 40)).boundingRect(), QRectF(7, 7, 26, 26));
        QCOMPARE(circle.inset(2).insetAmount, 9.0);
        // The circle fits the shorter side: 20 of a 40 by 20 rectangle, centred at x 10.
        QCOMPARE(InsetCircle{0}.path(QRectF(0, 0, 40, 20)).boundingRect(), QRectF(10, 0, 20, 20));
    }

    void cornersByPosition_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("corners");
        // Offset 0 rounds only some corners, for example 12, the bottom two, for a top dock. Any
        // other offset, even 0.001, rounds all four, while -0.0 counts as 0.
        QTest::newRow("top left") << "Top Left" << 0.0 << 8;
        QTest::newRow("top center") << "Top Center" << 0.0 << 12;
        QTest::newRow("top center, offset 5") << "Top Center" << 5.0 << 15;
        QTest::newRow("top right") << "Top Right" << 0.0 << 4;
        QTest::newRow("left") << "Left" << 0.0 << 10;
        QTest::newRow("right") << "Right" << 0.0 << 5;
        QTest::newRow("bottom left") << "Bottom Left" << 0.0 << 2;
        QTest::newRow("bottom center") << "Bottom Center" << 0.0 << 3;
        QTest::newRow("bottom right") << "Bottom Right" << 0.0 << 1;
        // Position text is case-sensitive, and unrecognised text rounds all four corners.
        QTest::newRow("lower-case left") << "left" << 0.0 << 15;
        QTest::newRow("negative zero touches the edge") << "Bottom Center" << -0.0 << 3;
        QTest::newRow("tiny offset") << "Bottom Center" << 0.001 << 15;
    }

    void cornersByPosition()
    {
        QFETCH(QString, position);
        QFETCH(double, offset);
        QFETCH(int, corners);
        QCOMPARE(DockGeometry::roundedCornersForPosition(DockPosition::fromStoredText(position), offset).toInt(), corners);
    }

    void placement_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<double>("padding");
        QTest::addColumn<std::optional<double>>("start");
        using S = std::optional<double>;
        // For a 200 item in 1000: Start begins at the padding, Center at (1000 - 200) / 2 = 400
        // ignoring padding, and End at 1000 - 200 - 20 = 780. Any other text, lower case included,
        // gives no start.
        QTest::newRow("start") << "Start" << 0.0 << S(0);
        QTest::newRow("start, full width") << "Start" << 20.0 << S(20);
        QTest::newRow("center") << "Center" << 20.0 << S(400);
        QTest::newRow("end, full width") << "End" << 20.0 << S(780);
        QTest::newRow("other text") << "end" << 0.0 << S();
    }

    void placement()
    {
        QFETCH(QString, alignment);
        QFETCH(double, padding);
        QFETCH(std::optional<double>, start);
        QCOMPARE(DockGeometry::placement(alignment, 200, 1000, padding), start);
    }

    void thickness()
    {
        // Icon size 40 gives a thickness of 66; without the indicator the background is 4 thinner.
        QCOMPARE(DockGeometry::dockThickness(40), 66.0);
        QCOMPARE(DockGeometry::backgroundThickness(40, true), 66.0);
        QCOMPARE(DockGeometry::backgroundThickness(40, false), 62.0);
    }

    // A column shows the row turned a quarter turn clockwise: what lies below
    // in the row lies to the left on the screen, the row's start at the top.
    void rowToScreen()
    {
        const QSizeF row(48, 66);
        // For the 48 by 66 row, the row's bottom-left corner (0, 66) becomes the column's
        // top-left, and its top-right (48, 0) becomes (66, 48).
        QCOMPARE(DockGeometry::rowToScreen(QPointF(0, 66), row, true), QPointF(0, 0));
        QCOMPARE(DockGeometry::rowToScreen(QPointF(48, 0), row, true), QPointF(66, 48));
        // A 4-high strip at row y 60 turns into a 4-wide strip at x 66 - 60 - 4 = 2, as tall as
        // the row is long, 48. With the flag off the rectangle comes back unchanged.
        QCOMPARE(DockGeometry::rowToScreen(QRectF(0, 60, 48, 4), row, true), QRectF(2, 0, 4, 48));
        QCOMPARE(DockGeometry::rowToScreen(QRectF(0, 60, 48, 4), row, false), QRectF(0, 60, 48, 4));
    }
};

VANTREL_TEST(DockShapesTest)
#include "DockShapesTest.moc"
