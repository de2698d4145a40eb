/*
 * Table-driven checks of how a dock's content is laid out along its length. Each data row starts
 * from the row() or column() baseline, lets a lambda change it, and lists the expected room for
 * items, the clock slot, the divider, the item list and the clock view. layout() compares
 * dockListRoom and every field of computeDockContentLayout exactly, with an empty optional
 * wherever a part is absent. naturalLength() checks dockContentLength against the same baselines.
 */
#include "dock/geometry/DockContentLayout.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <functional>

// These declarations let QTest hold these types in data columns, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(DockContentInput)
Q_DECLARE_METATYPE(std::optional<QRect>)

namespace {

// A dock 1000 points long at icon size 40 (66 thick), spacing 20, corner
// radius 16: a digital clock of 100 by 20 with the date, 291 points of items.
DockContentInput row(const std::function<void(DockContentInput &)> &change = {})
{
    DockContentInput in;
    in.dock = QRectF(0, 0, 1000, 66);
    in.clock = QSizeF(100, 20);
    in.list = QSizeF(291, 66);
    // The caller's change runs last, so it can override any baseline field, the dock size
    // included.
    if (change)
        change(in);
    return in;
}

// The same as a column 900 points long.
DockContentInput column(const std::function<void(DockContentInput &)> &change = {})
{
    // column() hands its own edits to row() as the change, so they replace the row fields first.
    // The caller's change, called at the end of that lambda, still has the last word.
    return row([&change](DockContentInput &in) {
        in.vertical = true;
        in.dock = QRectF(0, 0, 66, 900);
        in.clock = QSizeF(66, 40);
        in.list = QSizeF(66, 291);
        if (change)
            change(in);
    });
}

// Used wherever a row expects a part to be absent; it compares equal only to an empty optional.
const std::optional<QRect> none;

} // namespace

class DockContentLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<DockContentInput>("input");
        QTest::addColumn<double>("listRoom");
        QTest::addColumn<std::optional<QRect>>("clockSlot");
        QTest::addColumn<std::optional<QRect>>("divider");
        QTest::addColumn<std::optional<QRect>>("list");
        // In the first row the 209 of clock parts plus 291 of items make 500, centred in 1000, so
        // the slot starts at 250. Its 100-high view sits at (66 - 100) / 2 = -17, the divider at
        // 250 + 160 + 20 = 430 and the list at 430 + 1 + 8 + 20 = 459; listRoom is 1000 - 209 =
        // 791.
        QTest::addColumn<QRect>("clockView");

        // The clock slot keeps 160 for the date, then spacing, divider, gap, spacing: 209.
        QTest::newRow("one row in the middle")
            << row() << 791.0 << std::optional(QRect(250, -17, 160, 100)) << std::optional(QRect(430, 0, 1, 66))
            << std::optional(QRect(459, 0, 291, 66)) << QRect(0, 0, 152, 100);
        // Without the date the slot is 80 and the fixed part 80 + 49 = 129, so room is 1000 - 129
        // = 871 and the 420 of content starts at (1000 - 420) / 2 = 290.
        QTest::newRow("without the date the slot keeps 80")
            << row([](DockContentInput &in) {
                   in.showDate = false;
                   in.clock = QSizeF(60, 20);
               })
            << 871.0
            << std::optional(QRect(290, -17, 80, 100)) << std::optional(QRect(390, 0, 1, 66))
            << std::optional(QRect(419, 0, 291, 66)) << QRect(0, 0, 72, 100);
        // A 200-wide label gives a slot of 208 and a fixed part of 257: room 743, start (1000 -
        // 548) / 2 = 226.
        QTest::newRow("a long label lengthens the slot")
            << row([](DockContentInput &in) { in.clock = QSizeF(200, 20); }) << 743.0
            << std::optional(QRect(226, -17, 208, 100)) << std::optional(QRect(454, 0, 1, 66))
            << std::optional(QRect(483, 0, 291, 66)) << QRect(0, 0, 200, 100);
        // At the start the same 500 points begin at 0, with the divider at 180 and the list at
        // 209.
        QTest::newRow("both at the start")
            << row([](DockContentInput &in) { in.timeAlignment = in.appAlignment = QStringLiteral("Start"); })
            << 791.0 << std::optional(QRect(0, -17, 160, 100)) << std::optional(QRect(180, 0, 1, 66))
            << std::optional(QRect(209, 0, 291, 66)) << QRect(0, 0, 152, 100);
        // With the clock at the other end from the items no divider is placed. Full width keeps 20
        // of padding at each end, so the list starts at 20 and the clock ends at 1000 - 20 = 980.
        // Its 20-high label is centred at (66 - 20) / 2 = 23, and listRoom is 1000 - 40 = 960.
        QTest::newRow("clock at the end, items at the start, full width")
            << row([](DockContentInput &in) {
                   in.timeAlignment = QStringLiteral("End");
                   in.appAlignment = QStringLiteral("Start");
                   in.fullWidth = true;
               })
            << 960.0 << std::optional(QRect(880, 23, 100, 20)) << none << std::optional(QRect(20, 0, 291, 66))
            << QRect(0, 0, 100, 20);
        // Alone, the 291 points centre at (1000 - 291) / 2 = 354.5, which the integer rectangle
        // holds as 355; listRoom is the whole 1000 and clockView is a null rectangle.
        QTest::newRow("no clock") << row([](DockContentInput &in) { in.showTime = false; }) << 1000.0 << none << none
                                  << std::optional(QRect(355, 0, 291, 66)) << QRect();
        // Alignment text other than the values the rows use places nothing, yet listRoom still
        // takes the clock's 209 off.
        QTest::newRow("an unknown alignment shows nothing")
            << row([](DockContentInput &in) { in.timeAlignment = in.appAlignment = QStringLiteral("Middle"); })
            << 791.0 << none << none << none << QRect();
        // The column lays the same 500 points from the top of 900: slot at y 200, divider at 380,
        // list at 409, room 900 - 209 = 691.
        QTest::newRow("a column puts the clock on top")
            << column() << 691.0 << std::optional(QRect(0, 200, 66, 160)) << std::optional(QRect(0, 380, 66, 1))
            << std::optional(QRect(0, 409, 66, 291)) << QRect(0, 0, 66, 152);
        // Issue 51: the 50-point analogue clock had a slot of 160 in a column.
        QTest::newRow("a column gives the analogue clock its own length")
            << column([](DockContentInput &in) {
                   // 50 + 8 gives a slot of 58 and a fixed part of 107, so room is 793 and the
                   // start is (900 - 398) / 2 = 251.
                   in.analogClock = true;
                   in.clock = QSizeF(50, 50);
               })
            << 793.0 << std::optional(QRect(0, 251, 66, 58)) << std::optional(QRect(0, 329, 66, 1))
            << std::optional(QRect(0, 358, 66, 291)) << QRect(0, 0, 66, 50);
        // Issue 51: a dock the screen clamps started its clock at 0, in the rounded end.
        QTest::newRow("a dock its items overflow keeps the clock clear of the rounded end")
            << row([](DockContentInput &in) {
                   // With scrolling items the slot starts at 16, the corner radius, and the list
                   // takes what remains: 1000 - 225 - 16 = 759.
                   in.list = QSizeF(2000, 66);
                   in.listScrolls = true;
               })
            << 791.0 << std::optional(QRect(16, -17, 160, 100)) << std::optional(QRect(196, 0, 1, 66))
            << std::optional(QRect(225, 0, 759, 66)) << QRect(0, 0, 152, 100);
        QTest::newRow("so does a dock its items overflow at the start")
            << row([](DockContentInput &in) {
                   in.timeAlignment = in.appAlignment = QStringLiteral("Start");
                   in.list = QSizeF(2000, 66);
                   in.listScrolls = true;
               })
            << 791.0 << std::optional(QRect(16, -17, 160, 100)) << std::optional(QRect(196, 0, 1, 66))
            << std::optional(QRect(225, 0, 759, 66)) << QRect(0, 0, 152, 100);
    }

    void layout()
    {
        QFETCH(DockContentInput, input);
        QFETCH(double, listRoom);
        QFETCH(std::optional<QRect>, clockSlot);
        QFETCH(std::optional<QRect>, divider);
        QFETCH(std::optional<QRect>, list);
        QFETCH(QRect, clockView);

        // Compared exactly; every expected room here is a whole number.
        QCOMPARE(dockListRoom(input), listRoom);
        const DockContentLayout layout = computeDockContentLayout(input);
        QCOMPARE(layout.clockSlot, clockSlot);
        QCOMPARE(layout.clockDivider, divider);
        QCOMPARE(layout.list, list);
        QCOMPARE(layout.clockView, clockView);
    }

    // The content's natural length holds every part whole.
    void naturalLength_data()
    {
        QTest::addColumn<DockContentInput>("input");
        QTest::addColumn<double>("length");
        // 500 is the 209 of clock, divider and gaps plus 291 of items; full width adds 20 of
        // padding at each end for 540.
        QTest::newRow("one row") << row() << 500.0;
        QTest::newRow("full width keeps its padding")
            << row([](DockContentInput &in) { in.fullWidth = true; }) << 540.0;
        QTest::newRow("no clock") << row([](DockContentInput &in) { in.showTime = false; }) << 291.0;
        // With the clock at the other end the items alone give the length.
        QTest::newRow("clock apart from the items")
            << row([](DockContentInput &in) { in.timeAlignment = QStringLiteral("End"); }) << 291.0;
        // 107 of clock parts plus 291 of items is 398.
        QTest::newRow("an analogue clock in a column") << column([](DockContentInput &in) {
            in.analogClock = true;
            in.clock = QSizeF(50, 50);
        }) << 398.0;
    }

    void naturalLength()
    {
        QFETCH(DockContentInput, input);
        QFETCH(double, length);
        QCOMPARE(dockContentLength(input), length);
    }
};

VANTREL_TEST(DockContentLayoutTest)

#include "DockContentLayoutTest.moc"
