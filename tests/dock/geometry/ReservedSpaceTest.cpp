/*
 * Tests of how the dock keeps other windows out of the strip it reserves along a display edge.
 * frameOutsideStrip is checked alone as a function of window, display, thickness and position.
 * ReservedSpace is then run over a FakeWindowList, which records each requested move as "id x,y
 * wxh" and can refuse moves or impose minimum sizes. Repeated calls to
 * pushWindowsOutOfReservedSpace show which windows it moves, when it moves them again and which it
 * never touches.
 */
#include "dock/geometry/ReservedSpace.h"
#include "support/FakeWindowList.h"
#include "support/TestRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(ListedWindow)

namespace {

const QRectF laptopScreen(0, 0, 1440, 900);
const QRectF externalScreen(1440, 0, 1920, 1080);
// The pid the dock's own windows carry here; a window with it is never moved.
constexpr qint64 ownPid = 1000;

} // namespace

class ReservedSpaceTest : public QObject {
    Q_OBJECT
private slots:
    void frameOutsideStrip_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<double>("thickness");
        QTest::addColumn<QRectF>("window");
        QTest::addColumn<QRectF>("display");
        QTest::addColumn<QRectF>("expected");
        // Screen y grows downward here: the window's bottom at 700 + 300 = 1000 comes up to 900 -
        // 115 = 785 while its top stays, so its height becomes 85.
        QTest::newRow("bottom keeps the top edge")
            << "Bottom Center" << 115.0 << QRectF(100, 700, 800, 300) << laptopScreen << QRectF(100, 700, 800, 85);
        // A top strip of 80 moves the top from 25 to 80 and keeps the bottom at 625, leaving 545
        // of height.
        QTest::newRow("top keeps the lower edge")
            << "Top Left" << 80.0 << QRectF(100, 25, 800, 600) << laptopScreen << QRectF(100, 80, 800, 545);
        // Left: the left edge moves to 115 and the right stays at 415, leaving a width of 300.
        // Right: the right edge at 1400 comes in to 1440 - 115 = 1325, leaving a width of 125.
        QTest::newRow("left keeps the right edge")
            << "Left" << 115.0 << QRectF(15, 100, 400, 300) << laptopScreen << QRectF(115, 100, 300, 300);
        QTest::newRow("right keeps the left edge")
            << "Right" << 115.0 << QRectF(1200, 100, 200, 300) << laptopScreen << QRectF(1200, 100, 125, 300);
        // A window fully outside the strip comes back unchanged; one fully inside keeps its top
        // and gets zero height.
        QTest::newRow("clear of the strip") << "Bottom Center" << 115.0 << QRectF(100, 100, 800, 600) << laptopScreen
                                            << QRectF(100, 100, 800, 600);
        QTest::newRow("entirely inside the strip") << "Bottom Center" << 115.0 << QRectF(100, 800, 800, 50) << laptopScreen
                                                   << QRectF(100, 800, 800, 0);
        // The strip is measured from this display's own bottom: 1080 - 115 = 965, which is 900 +
        // 65.
        QTest::newRow("second display's own bottom")
            << "Bottom Right" << 115.0 << QRectF(1600, 900, 500, 150) << externalScreen << QRectF(1600, 900, 500, 65);
        // Empty position text leaves the window as it is.
        QTest::newRow("unknown position moves nothing")
            << "" << 115.0 << QRectF(100, 700, 800, 300) << laptopScreen << QRectF(100, 700, 800, 300);
    }

    void frameOutsideStrip()
    {
        QFETCH(QString, position);
        QFETCH(double, thickness);
        QFETCH(QRectF, window);
        QFETCH(QRectF, display);
        QFETCH(QRectF, expected);
        QCOMPARE(::frameOutsideStrip(window, display, thickness, DockPosition::fromStoredText(position)), expected);
    }

    void onlyNewOrResizedWindowsAreMoved()
    {
        FakeWindowList list;
        list.windows = {FakeWindowList::normal(7, {100, 700, 800, 300})};
        ReservedSpace space(list, ownPid);
        // A default DockPosition puts the strip at the bottom, as the recorded move shows.
        space.pushWindowsOutOfReservedSpace({laptopScreen}, 115, DockPosition());
        QCOMPARE(list.moves, QStringList{"7 100,700 800x85"});

        // The window now has the size ReservedSpace gave it, so no second move is asked.
        space.pushWindowsOutOfReservedSpace({laptopScreen}, 115, DockPosition());
        QCOMPARE(list.moves.size(), 1);

        // Dragged into the strip without a new size: left alone.
        list.windows[0].bounds = QRectF(100, 850, 800, 85);
        // Its height is the same 85 as after the last move, so it counts as not resized even
        // though it overlaps the strip.
        space.pushWindowsOutOfReservedSpace({laptopScreen}, 115, DockPosition());
        QCOMPARE(list.moves.size(), 1);

        // Resized there: moved again.
        list.windows[0].bounds = QRectF(100, 700, 800, 200);
        space.pushWindowsOutOfReservedSpace({laptopScreen}, 115, DockPosition());
        // A new height of 200 counts as a change and is clipped again to 85.
        QCOMPARE(list.moves.last(), QStringLiteral("7 100,700 800x85"));
    }

    // A refused move (a maximised window's, say) leaves the window in the
    // strip: it is asked again at every pass until it gives way.
    void aWindowThatRefusesTheMoveIsAskedAgain()
    {
        FakeWindowList list;
        list.windows = {FakeWindowList::normal(7, {100, 700, 800, 300})};
        list.refusing = {7};
        ReservedSpace space(list, ownPid);
        // Each refused pass records one more identical move.
        for (int pass = 0; pass < 3; ++pass)
            space.pushWindowsOutOfReservedSpace({ laptopScreen }, 115, DockPosition());
        QCOMPARE(list.moves, QStringList(3, QStringLiteral("7 100,700 800x85")));

        list.refusing.clear();
        for (int pass = 0; pass < 3; ++pass)
            space.pushWindowsOutOfReservedSpace({ laptopScreen }, 115, DockPosition());
        // Once moves are accepted the next pass succeeds and the last two ask nothing: 3 refused
        // moves plus 1.
        QCOMPARE(list.moves.size(), 4);
    }

    // A window that takes a size of its own instead, an application's
    // minimum, keeps it: no pass fights it.
    void aWindowThatTakesASizeOfItsOwnKeepsIt()
    {
        FakeWindowList list;
        list.windows = { FakeWindowList::normal(7, { 100, 700, 800, 300 }) };
        // The fake window answers a move by keeping at least 150 of height.
        list.minimumSizes.insert(7, QSizeF(200, 150));
        ReservedSpace space(list, ownPid);
        for (int pass = 0; pass < 4; ++pass)
            space.pushWindowsOutOfReservedSpace({laptopScreen}, 115, DockPosition());
        // The 150 the window took is kept as its size, so later passes see no change and ask
        // nothing more.
        QCOMPARE(list.moves.size(), 1);
        QCOMPARE(list.windows[0].bounds, QRectF(100, 700, 800, 150));
    }

    void onlyThatWindowOfItsApplicationMoves()
    {
        FakeWindowList list;
        // Window 8 lies at the top, clear of the strip, so only window 7 is moved.
        list.windows = {FakeWindowList::normal(7, {100, 700, 800, 300}), FakeWindowList::normal(8, {0, 0, 400, 300})};
        ReservedSpace space(list, ownPid);
        space.pushWindowsOutOfReservedSpace({laptopScreen}, 115, DockPosition());
        QCOMPARE(list.moves, QStringList{"7 100,700 800x85"});
    }

    void onlyDisplaysWithADockHaveAStrip()
    {
        FakeWindowList list;
        list.windows = {FakeWindowList::normal(7, {100, 700, 800, 300}),
                        FakeWindowList::normal(9, {1600, 900, 500, 150})};
        ReservedSpace space(list, ownPid);
        // Only the external display is passed, so window 7 on the laptop lies in no strip, while
        // window 9 is clipped to 965.
        space.pushWindowsOutOfReservedSpace({externalScreen}, 115, DockPosition());
        QCOMPARE(list.moves, QStringList{"9 1600,900 500x65"});
    }

    void windowsThatAreNeverTouched_data()
    {
        QTest::addColumn<ListedWindow>("window");
        const QRectF inStrip(100, 700, 800, 300);
        // ListedWindow fields as these rows fill them: owner pid, layer, name, number, bounds.
        // Each row breaks one condition that a window must meet to be moved.
        QTest::newRow("own window") << FakeWindowList::normal(1, inStrip, ownPid);
        QTest::newRow("no owner") << ListedWindow{std::nullopt, 0, QStringLiteral("Editor"), 1, inStrip};
        // A layer other than 0 is skipped, as is a window with no layer.
        QTest::newRow("floating layer") << ListedWindow{4242, 3, QStringLiteral("Editor"), 1, inStrip};
        QTest::newRow("no layer") << ListedWindow{4242, std::nullopt, QStringLiteral("Editor"), 1, inStrip};
        QTest::newRow("screen saver") << FakeWindowList::normal(1, inStrip, 4242, QStringLiteral("XScreenSaver"));
        QTest::newRow("window server") << FakeWindowList::normal(1, inStrip, 4242, QStringLiteral("Window Server"));
        QTest::newRow("desktop shell") << FakeWindowList::normal(1, inStrip, 4242, QStringLiteral("Gnome-shell"));
        QTest::newRow("no number") << ListedWindow{4242, 0, QStringLiteral("Editor"), std::nullopt, inStrip};
        QTest::newRow("no bounds") << ListedWindow{4242, 0, QStringLiteral("Editor"), 1, std::nullopt};
    }

    void windowsThatAreNeverTouched()
    {
        QFETCH(ListedWindow, window);
        FakeWindowList list;
        list.windows = {window};
        ReservedSpace space(list, ownPid);
        space.pushWindowsOutOfReservedSpace({laptopScreen}, 115, DockPosition());
        QVERIFY(list.moves.isEmpty());
    }
};

VANTREL_TEST(ReservedSpaceTest)
#include "ReservedSpaceTest.moc"
