/*
 * Drives RevealController on fake time, fake screens and a fake pointer to pin down when a hidden
 * dock window reveals and when a shown one hides. Each test builds a RevealFixture, which writes
 * dock settings into temporary defaults and owns the scheduler the controller waits on, so delays
 * and animations pass only when a test advances it. A FakeTarget implements RevealTarget and
 * records each order-in, order-out and animation as text, which tests compare against expected
 * strings. Input arrives as pointer passes, reveal-strip and pointer-left events and modifier
 * flags, and the tests read the controller's State for each window after every step; in these
 * frames y = 0 is the display's lowest row and 899 its top one.
 */
#include "dock/window/RevealController.h"
#include "dock/model/DockSettingsWatcher.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/ModifierKeys.h"
#include "support/FakePointerDevice.h"
#include "support/FakeScheduler.h"
#include "support/FakeScreens.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace std::chrono_literals;
using State = RevealController::State;

namespace {

// Keeps a fixed frame and display name; orderIn and orderOut flip visible and, like the two
// animation calls, append a word to log, so a test can check both the order of calls and which
// animation played last.
class FakeTarget : public RevealTarget {
public:
    FakeTarget(QRectF frame, QString display = QStringLiteral("one"))
        : m_frame(frame), m_display(std::move(display))
    {
    }
    QRectF frame() const override { return m_frame; }
    QString displayName() const override { return m_display; }
    void orderIn() override
    {
        visible = true;
        log.append(QStringLiteral("in"));
    }
    void orderOut() override
    {
        visible = false;
        log.append(QStringLiteral("out"));
    }
    void playShowAnimation(const RevealAnimation &animation) override { log.append(describe("show", animation)); }
    void playHideAnimation(const RevealAnimation &animation) override { log.append(describe("hide", animation)); }

    // Builds a log entry from the kind and one word per set flag, always in the order slide,
    // vertical, left, top: a left slide gives "show slide vertical left", and an animation with no
    // flags set gives just "show".
    static QString describe(const char *kind, const RevealAnimation &a)
    {
        QStringList parts{QString::fromLatin1(kind)};
        if (a.slide)
            parts << QStringLiteral("slide");
        if (a.vertical)
            parts << QStringLiteral("vertical");
        if (a.fromLeft)
            parts << QStringLiteral("left");
        if (a.fromTop)
            parts << QStringLiteral("top");
        return parts.join(QLatin1Char(' '));
    }

    // Answers from the underPointer field, which a test can flip between handlePointerLeft and the
    // end of the delay to decide what the controller finds.
    bool isUnderPointer() const override { return underPointer; }

    // Starts true, so a freshly added window counts as on screen until the controller orders it
    // out.
    bool visible = true;
    bool underPointer = false;
    QStringList log;

private:
    QRectF m_frame;
    QString m_display;
};

// One controller on fake time with reveal on hover on.
struct RevealFixture {
    TemporaryDefaults defaults;
    DockSettingsWatcher settingsWatcher{defaults};
    FakeScheduler scheduler;
    FakeScreens screens;
    FakePointerDevice pointer;
    // Members are built in declaration order, so the defaults, watcher, scheduler, screens and
    // pointer all exist before the controller that is handed them.
    RevealController controller{defaults, settingsWatcher, scheduler, screens, pointer, true};

    // Turns the custom dock and reveal on hover on in the same defaults the watcher and controller
    // were given.
    RevealFixture()
    {
        Setting<bool>(Keys::customDock, defaults).setValue(true);
        Setting<bool>(Keys::customDockRevealOnHover, defaults).setValue(true);
    }

    // Tests pass offset 5 or 10 for a dock at its edge and 25 or 40 for one floating off it.
    void dock(const QString &position, double offset)
    {
        Setting<QString>(Keys::customDockPosition, defaults).setValue(position);
        Setting<double>(Keys::customDockOffset, defaults).setValue(offset);
    }

    // A pointer move, then time enough for the next pass to count.
    void move(QPointF location, std::chrono::milliseconds after = 60ms)
    {
        // The fake device is updated before the controller hears of the move, so anything read
        // from the device agrees with the location passed in.
        pointer.current.location = location;
        controller.handleMouseMoved(location);
        scheduler.advance(after);
    }

    // One second is far beyond the 150 ms animations the tests time, so every window added so far
    // ends Hidden.
    void hideAll()
    {
        controller.hideDock();
        scheduler.advance(1s);
    }
};

// Both are 620 × 65 and centred on the 1440-point display (410 + 620 / 2 = 720); bottomFar sits 25
// points above the lowest row, bottomNear 5.
const QRectF bottomFar(410, 25, 620, 65);
const QRectF bottomNear(410, 5, 620, 65);

} // namespace

class RevealControllerTest : public QObject {
    Q_OBJECT
private slots:
    // Rows expect case, spaces, line breaks and empty parts to be ignored, "None" anywhere to
    // clear the whole result, and words the parser does not know to add no bits.
    void parseModifierFlags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("flags");
        QTest::newRow("default") << "Option, Command" << quint64(ModifierFlag::Option | ModifierFlag::Command);
        QTest::newRow("spaces, case and line breaks")
            << " CONTROL ,\n shift" << quint64(ModifierFlag::Control | ModifierFlag::Shift);
        QTest::newRow("caps lock") << "capslock" << quint64(ModifierFlag::CapsLock);
        QTest::newRow("empty parts") << ",,Command," << quint64(ModifierFlag::Command);
        QTest::newRow("none wins whatever came before") << "Option, None, Command" << quint64(0);
        QTest::newRow("unknown words") << "Alt, Meta" << quint64(0);
    }

    void parseModifierFlags()
    {
        QFETCH(QString, text);
        QFETCH(quint64, flags);
        // The leading :: reaches the free function, which this slot's own name would otherwise
        // hide.
        QCOMPARE(::parseModifierFlags(text), flags);
    }

    void pointerRestingInTheZoneReveals_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<bool>("revealed");
        // A floating bottom dock reveals anywhere from row 0 up through its frame, here y 25 to
        // 90.
        QTest::newRow("away from the edge: inside the frame")
            << "Bottom Center" << 25.0 << bottomFar << QPointF(700, 50) << true;
        QTest::newRow("away from the edge: below the frame")
            << "Bottom Center" << 25.0 << bottomFar << QPointF(700, 10) << true;
        // At the edge only row 0 reveals; y 1 and even the frame itself do not.
        QTest::newRow("at the edge: lowest row") << "Bottom Center" << 5.0 << bottomNear << QPointF(700, 0) << true;
        QTest::newRow("at the edge: one point up") << "Bottom Center" << 5.0 << bottomNear << QPointF(700, 1) << false;
        QTest::newRow("at the edge: inside the frame")
            << "Bottom Center" << 5.0 << bottomNear << QPointF(700, 30) << false;
        // A left dock reveals while x stays under 51; a right dock only on the last column, 1439,
        // of the 1440-point display.
        QTest::newRow("left: within 51 points")
            << "Left" << 0.0 << QRectF(0, 160, 90, 579) << QPointF(50.5, 450) << true;
        QTest::newRow("left: beyond 51 points")
            << "Left" << 0.0 << QRectF(0, 160, 90, 579) << QPointF(51, 450) << false;
        QTest::newRow("right: last column")
            << "Right" << 0.0 << QRectF(1375, 160, 85, 579) << QPointF(1439, 450) << true;
        QTest::newRow("right: one column in")
            << "Right" << 0.0 << QRectF(1375, 160, 85, 579) << QPointF(1438.5, 450) << false;
        // This top frame spans 810 to 810 + 85 = 895, so row 894 reveals and 895, its upper edge,
        // does not.
        QTest::newRow("top: the frame is the zone")
            << "Top Center" << 5.0 << QRectF(410, 810, 620, 85) << QPointF(700, 894) << true;
        QTest::newRow("top: upper edge is outside")
            << "Top Center" << 5.0 << QRectF(410, 810, 620, 85) << QPointF(700, 895) << false;
    }

    void pointerRestingInTheZoneReveals()
    {
        QFETCH(QString, position);
        QFETCH(double, offset);
        QFETCH(QRectF, frame);
        QFETCH(QPointF, pointer);
        QFETCH(bool, revealed);

        RevealFixture f;
        f.dock(position, offset);
        FakeTarget window(frame);
        // The window is added before hideAll so the hide reaches it and the test starts from
        // Hidden.
        f.controller.addWindow(&window);
        f.hideAll();
        QCOMPARE(f.controller.state(&window), State::Hidden);

        // One second covers both the reveal delay and the show animation, so the state is either
        // Shown or still Hidden.
        f.move(pointer, 1s);
        QCOMPARE(f.controller.state(&window) == State::Shown, revealed);
        QCOMPARE(window.visible, revealed);
    }

    // A dock floating 25 points off its edge (offset 25 on the 1440 × 900
    // display) comes back from the screen's edge: its keep zone reaches 50
    // points beyond the window towards that edge, and no further.
    void aFloatingDockRevealsFromItsEdge_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<bool>("revealed");
        // With offset 25 the bottom frame spans y 25 to 90; 50 points towards the edge reaches
        // −25, so rows 0, 19 and 60 keep it, 95 lies above, and x = 300 lies left of the frame's
        // 410.
        const QRectF bottom(410, 25, 620, 65);
        // The top frame spans 810 to 875 and its zone runs up to 925, taking in row 899; row 800
        // lies below the frame.
        const QRectF top(410, 810, 620, 65);
        // The left frame spans x 25 to 90, so column 0 is inside its zone and 100 is not; the
        // right frame spans 1350 to 1415, reaching 1439 but not 1340; y 150 lies below both
        // frames' 160.
        const QRectF left(25, 160, 65, 579);
        const QRectF right(1350, 160, 65, 579);
        for (const char *side : {"Bottom Left", "Bottom Center", "Bottom Right"}) {
            QTest::addRow("%s: the lowest row", side) << side << bottom << QPointF(700, 0) << true;
            QTest::addRow("%s: 19 points up", side) << side << bottom << QPointF(700, 19) << true;
            QTest::addRow("%s: inside the frame", side) << side << bottom << QPointF(700, 60) << true;
            QTest::addRow("%s: above the frame", side) << side << bottom << QPointF(700, 95) << false;
            QTest::addRow("%s: beside the frame", side) << side << bottom << QPointF(300, 0) << false;
        }
        for (const char *side : {"Top Left", "Top Center", "Top Right"}) {
            QTest::addRow("%s: the topmost row", side) << side << top << QPointF(700, 899) << true;
            QTest::addRow("%s: inside the frame", side) << side << top << QPointF(700, 850) << true;
            QTest::addRow("%s: below the frame", side) << side << top << QPointF(700, 800) << false;
        }
        QTest::newRow("Left: the leftmost column") << "Left" << left << QPointF(0, 450) << true;
        QTest::newRow("Left: right of the frame") << "Left" << left << QPointF(100, 450) << false;
        QTest::newRow("Left: below the frame") << "Left" << left << QPointF(50, 150) << false;
        QTest::newRow("Right: the rightmost column") << "Right" << right << QPointF(1439, 450) << true;
        QTest::newRow("Right: left of the frame") << "Right" << right << QPointF(1340, 450) << false;
        QTest::newRow("Right: below the frame") << "Right" << right << QPointF(1400, 150) << false;
        // A position text the controller does not know is expected to act as a bottom dock.
        QTest::newRow("another text: as a bottom dock") << "Middle" << bottom << QPointF(700, 0) << true;
    }

    void aFloatingDockRevealsFromItsEdge()
    {
        QFETCH(QString, position);
        QFETCH(QRectF, frame);
        QFETCH(QPointF, pointer);
        QFETCH(bool, revealed);

        RevealFixture f;
        f.dock(position, 25.0);
        FakeTarget window(frame);
        f.controller.addWindow(&window);
        f.hideAll();
        f.move(pointer, 1s);
        QCOMPARE(f.controller.state(&window) == State::Shown, revealed);

        // Where the pointer reveals the dock, a shown dock stays; elsewhere it hides.
        RevealFixture shown;
        // No hideAll here: the window begins shown, so revealed now means the pass kept it.
        shown.dock(position, 25.0);
        FakeTarget shownWindow(frame);
        shown.controller.addWindow(&shownWindow);
        shown.move(pointer, 1s);
        QCOMPARE(shown.controller.state(&shownWindow) == State::Shown, revealed);
    }

    void revealWaitsForThePointerToRest()
    {
        RevealFixture f;
        f.dock(QStringLiteral("Bottom Center"), 5.0);
        FakeTarget window(bottomNear);
        f.controller.addWindow(&window);
        f.hideAll();

        // Each move waits 60 ms, so the pass at x 760 counts, and the 100 ms delay restarts from
        // it.
        f.move({700, 0});
        f.move({760, 0}); // a new pass replaces the pending reveal
        QCOMPARE(f.controller.state(&window), State::Hidden);
        f.scheduler.advance(39ms); // 99 ms since the last pass: the delay is 100 ms
        QCOMPARE(f.controller.state(&window), State::Hidden);
        f.scheduler.advance(1ms);
        QCOMPARE(f.controller.state(&window), State::Showing);
        // A reveal orders the window in and then plays the show animation; a bottom dock at its
        // edge slides.
        QCOMPARE(window.log.mid(window.log.size() - 2), QStringList({"in", "show slide"}));
        // The show is expected to finish within 150 ms.
        f.scheduler.advance(150ms);
        QCOMPARE(f.controller.state(&window), State::Shown);

        // Moving off the zone before the delay drops the reveal.
        f.scheduler.advance(1s);
        // The dock is shown, so a counted pass at y 300, far above the frame, hides it, and the
        // second it waits lets that hide finish.
        f.move({700, 300}, 1s);
        QCOMPARE(f.controller.state(&window), State::Hidden);
        // Only 50 ms pass before the pointer moves away, leaving the reveal for row 0 still
        // pending.
        f.move({700, 0}, 50ms);
        f.move({700, 400}, 1s);
        QCOMPARE(f.controller.state(&window), State::Hidden);
    }

    void smallOrQuickMovesAreIgnored()
    {
        RevealFixture f;
        f.dock(QStringLiteral("Bottom Center"), 5.0);
        FakeTarget window(bottomNear);
        f.controller.addWindow(&window);
        f.hideAll();
        // Row 4 lies outside an edge dock's one-row zone, so only a counted pass at (704, 0) could
        // reveal it.
        f.move({700, 4});
        f.move({704, 0}, 1s); // under 5 points on both axes from the last processed location
        QCOMPARE(f.controller.state(&window), State::Hidden);

        // The calls below skip move, so they reach the controller 10 ms and 50 ms after this pass,
        // both too soon to count, and the dock stays hidden although the pointer rests on row 0.
        f.move({700, 300}, 10ms);
        f.pointer.current.location = {700, 0};
        f.controller.handleMouseMoved({700, 0}); // 10 ms after the last pass
        f.scheduler.advance(40ms);
        f.controller.handleMouseMoved({700, 0}); // 50 ms after it
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Hidden);
    }

    void leavingTheKeepZoneHides_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<int>("openMenus");
        QTest::addColumn<bool>("hidden");
        // bottomNear starts at y 5, so its zone reaches 50 points lower to −45, and −40 keeps the
        // dock.
        QTest::newRow("inside the 50 points below") << 5.0 << bottomNear << QPointF(700, -40) << 0 << false;
        QTest::newRow("above the frame") << 5.0 << bottomNear << QPointF(700, 300) << 0 << true;
        // With one menu open a dock at its edge stays even at y 300; a floating dock does not.
        QTest::newRow("an open menu keeps an edge dock") << 5.0 << bottomNear << QPointF(700, 300) << 1 << false;
        QTest::newRow("but not a dock away from the edge") << 25.0 << bottomFar << QPointF(700, 300) << 1 << true;
    }

    void leavingTheKeepZoneHides()
    {
        QFETCH(double, offset);
        QFETCH(QRectF, frame);
        QFETCH(QPointF, pointer);
        QFETCH(int, openMenus);
        QFETCH(bool, hidden);

        RevealFixture f;
        f.dock(QStringLiteral("Bottom Center"), offset);
        FakeTarget window(frame);
        f.controller.addWindow(&window);
        // The count is set before the first pass, and the window starts shown because nothing has
        // hidden it.
        f.controller.setContextMenuCount(openMenus);
        f.move(pointer, 1s);
        QCOMPARE(f.controller.state(&window) == State::Hidden, hidden);
        QCOMPARE(window.visible, !hidden);
    }

    void twoDisplaysHideOneAfterTheOther()
    {
        RevealFixture f;
        // Adds a 1920 × 1080 display named "two" to the right of the first; the second window's
        // frame lies on it and names it.
        f.screens.list.append({QStringLiteral("two"), QRectF(1440, 0, 1920, 1080)});
        f.dock(QStringLiteral("Bottom Center"), 25.0);
        FakeTarget first(bottomFar);
        FakeTarget second(QRectF(2090, 25, 620, 65), QStringLiteral("two"));
        f.controller.addWindow(&first);
        f.controller.addWindow(&second);

        // (700, 500) is outside both keep zones, yet only the first window begins to hide; the
        // second stays Shown meanwhile.
        f.move({700, 500}, 60ms);
        QCOMPARE(f.controller.state(&first), State::Hiding);
        QCOMPARE(f.controller.state(&second), State::Shown);
        f.scheduler.advance(100ms); // the first hide's 0.15 s have passed
        // This pass, 10 points from the last and a second later, counts, and now the second window
        // hides too.
        f.move({710, 510}, 1s);
        QCOMPARE(f.controller.state(&first), State::Hidden);
        QCOMPARE(f.controller.state(&second), State::Hidden);
    }

    void showDuringHideCancelsTheHide()
    {
        RevealFixture f;
        FakeTarget window(bottomFar);
        f.controller.addWindow(&window);
        // 100 ms into the hide, short of the 150 ms it takes, the window is still Hiding.
        f.controller.hideDock();
        f.scheduler.advance(100ms);
        QCOMPARE(f.controller.state(&window), State::Hiding);
        f.controller.showDock();
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Shown);
        QVERIFY(window.visible);
        // The cancelled hide never reached orderOut, so the window never left the screen.
        QVERIFY(!window.log.contains(QStringLiteral("out")));
    }

    void hideDuringShowCancelsTheShow()
    {
        RevealFixture f;
        FakeTarget window(bottomFar);
        f.controller.addWindow(&window);
        f.hideAll();
        // The show starts from Hidden; 100 ms in it is still Showing, and the hideDock that
        // follows is expected to end at Hidden.
        f.controller.showDock();
        f.scheduler.advance(100ms);
        QCOMPARE(f.controller.state(&window), State::Showing);
        f.controller.hideDock();
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Hidden);
        QVERIFY(!window.visible);
    }

    void revealKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<quint64>("held");
        QTest::addColumn<bool>("revealed");
        const quint64 optionCommand = ModifierFlag::Option | ModifierFlag::Command;
        // The held flags must match the stored set: extra Caps Lock or a missing key fails, 0x100
        // is ignored as outside the compared bits, and "None" parses to 0, which never reveals.
        QTest::newRow("the set") << "Option, Command" << optionCommand << true;
        QTest::newRow("with caps lock on") << "Option, Command" << (optionCommand | ModifierFlag::CapsLock) << false;
        QTest::newRow("only one of them") << "Option, Command" << quint64(ModifierFlag::Option) << false;
        QTest::newRow("bits outside the mask do not count") << "Command" << quint64(ModifierFlag::Command | 0x100)
                                                           << true;
        QTest::newRow("none") << "None" << quint64(0) << false;
    }

    void revealKeys()
    {
        QFETCH(QString, keys);
        QFETCH(quint64, held);
        QFETCH(bool, revealed);

        RevealFixture f;
        Setting<QString>(Keys::customDockRevealModifierKey, f.defaults).setValue(keys);
        FakeTarget window(bottomFar);
        f.controller.addWindow(&window);
        f.hideAll();
        // The flags go straight to the controller with no pointer pass; one second covers any
        // delay and the show.
        f.controller.handleModifierFlagsChanged(held);
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window) == State::Shown, revealed);

        // Held keys keep the dock whatever the pointer does; letting go hides it.
        f.move({700, 500}, 1s);
        QCOMPARE(f.controller.state(&window) == State::Shown, revealed);
        // Releasing every key hides the dock; where the keys never revealed it, it has stayed
        // hidden throughout.
        f.controller.handleModifierFlagsChanged(0);
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Hidden);
    }

    void animationFollowsThePosition_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QString>("show");
        // Every row uses the bottomFar frame, so the animation follows only the stored position
        // and offset: a floating bottom dock fades, docks at an edge slide, side docks slide
        // vertically, and left and top mark the edge they come from.
        QTest::newRow("bottom, away from the edge fades") << "Bottom Center" << 25.0 << "show";
        QTest::newRow("bottom at the edge slides") << "Bottom Left" << 10.0 << "show slide";
        QTest::newRow("top") << "Top Right" << 0.0 << "show slide top";
        QTest::newRow("left") << "Left" << 0.0 << "show slide vertical left";
        QTest::newRow("right") << "Right" << 0.0 << "show slide vertical";
    }

    void animationFollowsThePosition()
    {
        QFETCH(QString, position);
        QFETCH(double, offset);
        QFETCH(QString, show);
        RevealFixture f;
        f.dock(position, offset);
        FakeTarget window(bottomFar);
        f.controller.addWindow(&window);
        f.hideAll();
        f.controller.showDock();
        f.scheduler.advance(1s);
        QCOMPARE(window.log.last(), show);
        // The first entry is hideAll's animation, so hiding is expected to use the same flags as
        // showing, "hide slide top" pairing with "show slide top".
        QCOMPARE(window.log.first(), QString(show).replace("show", "hide"));
    }

    void revealOffShowsEveryWindowForGood()
    {
        RevealFixture f;
        FakeTarget hidden(bottomFar);
        // One window ends fully hidden, the other is 10 ms into its hide, and a further hide is
        // requested but not yet started.
        FakeTarget hiding(QRectF(2090, 25, 620, 65), QStringLiteral("two"));
        f.controller.addWindow(&hidden);
        f.controller.addWindow(&hiding);
        f.controller.hideDock(&hidden);
        f.scheduler.advance(1s);
        f.controller.hideDock(&hiding);
        f.scheduler.advance(10ms);
        QCOMPARE(f.controller.state(&hiding), State::Hiding);
        f.controller.hideDock(); // asked for, not yet started

        // Turning reveal on hover off is expected to put both windows back on screen at once,
        // before any time passes.
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(false);
        QVERIFY(hidden.visible && hiding.visible);
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&hidden), State::Shown);
        QCOMPARE(f.controller.state(&hiding), State::Shown);
        QVERIFY(hidden.visible && hiding.visible);

        // Now nothing hides or shows them.
        f.controller.hideDock();
        f.move({700, 500}, 1s);
        // Pressing and releasing the reveal keys, like the hide and the pass above, no longer
        // moves the window.
        f.controller.handleModifierFlagsChanged(ModifierFlag::Option | ModifierFlag::Command);
        f.controller.handleModifierFlagsChanged(0);
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&hidden), State::Shown);
        QVERIFY(hidden.visible);
    }

    void restingOnTheRevealStripReveals_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<double>("offset");
        QTest::newRow("bottom, floating") << "Bottom Center" << 25.0;
        QTest::newRow("bottom, at the edge") << "Bottom Center" << 5.0;
        QTest::newRow("left, floating") << "Left" << 40.0;
    }

    // Where no pass hears the pointer over other windows, the strip along
    // the edge stands for the edge: resting on it for the debounce time
    // reveals the dock, however far it floats off the edge; passing over it
    // reveals nothing, and neither does the strip of a window already shown.
    void restingOnTheRevealStripReveals()
    {
        QFETCH(QString, position);
        QFETCH(double, offset);
        RevealFixture f;
        f.dock(position, offset);
        FakeTarget window(bottomFar);
        f.controller.addWindow(&window);
        f.hideAll();
        QCOMPARE(f.controller.state(&window), State::Hidden);

        // A 50 ms rest on the strip, under the 100 ms debounce, reveals nothing.
        f.controller.handleRevealStrip(&window, true);
        f.scheduler.advance(50ms);
        f.controller.handleRevealStrip(&window, false);
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Hidden);

        // A steady rest reveals at the debounce time: still Hidden at 99 ms, Showing by 101 ms.
        f.controller.handleRevealStrip(&window, true);
        f.scheduler.advance(99ms);
        QCOMPARE(f.controller.state(&window), State::Hidden);
        f.scheduler.advance(2ms);
        QCOMPARE(f.controller.state(&window), State::Showing);
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Shown);
        QCOMPARE(window.log.count(QStringLiteral("in")), 1);

        // The strip of a window already shown does not order it in again, so "in" is still logged
        // once.
        f.controller.handleRevealStrip(&window, true);
        f.scheduler.advance(1s);
        QCOMPARE(window.log.count(QStringLiteral("in")), 1);

        // With reveal on hover off neither hideDock nor the strip acts, so the count stays at one.
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(false);
        f.controller.hideDock();
        f.controller.handleRevealStrip(&window, true);
        f.scheduler.advance(1s);
        QCOMPARE(window.log.count(QStringLiteral("in")), 1);
    }

    // Leaving the dock for a window no pass hears the pointer over hides it
    // once the debounce time has passed, unless the pointer came back, a
    // context menu is open or the reveal keys are held.
    void leavingTheDockForAnotherWindowHides()
    {
        RevealFixture f;
        f.dock(QStringLiteral("Bottom Center"), 25.0);
        FakeTarget window(bottomFar);
        f.controller.addWindow(&window);

        // underPointer is set after the leave but before the delay ends, so the check at the end
        // finds the pointer back and the dock stays.
        f.controller.handlePointerLeft(&window);
        window.underPointer = true;
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Shown);

        window.underPointer = false;
        f.controller.setContextMenuCount(1);
        f.controller.handlePointerLeft(&window);
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Shown);
        f.controller.setContextMenuCount(0);

        // The keys are held a full second first, so they are in force when the pointer leaves.
        f.controller.handleModifierFlagsChanged(ModifierFlag::Option | ModifierFlag::Command);
        f.scheduler.advance(1s);
        f.controller.handlePointerLeft(&window);
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Shown);
        // Releasing the keys and calling showDock leaves a shown dock for the plain leave below.
        f.controller.handleModifierFlagsChanged(0);
        f.controller.showDock();
        f.scheduler.advance(1s);

        // With nothing keeping it, the dock is still Shown at 99 ms, Hiding by 101 ms, and Hidden
        // within a second.
        f.controller.handlePointerLeft(&window);
        f.scheduler.advance(99ms);
        QCOMPARE(f.controller.state(&window), State::Shown);
        f.scheduler.advance(2ms);
        QCOMPARE(f.controller.state(&window), State::Hiding);
        f.scheduler.advance(1s);
        QCOMPARE(f.controller.state(&window), State::Hidden);
    }

    void absurdStoredTimesStayBounded()
    {
        RevealFixture f;
        // An enormous animation duration and a negative debounce time are stored before the window
        // is added.
        Setting<double>(Keys::customDockHideShowAnimationDuration, f.defaults).setValue(1e300);
        Setting<double>(Keys::customDockDebounceTime, f.defaults).setValue(-5.0);
        f.dock(QStringLiteral("Bottom Center"), 5.0);
        FakeTarget window(bottomNear);
        f.controller.addWindow(&window);
        f.controller.hideDock();
        // The hide has finished after 61 s, so the duration the controller uses is expected to be
        // no longer than that.
        f.scheduler.advance(61s);
        QCOMPARE(f.controller.state(&window), State::Hidden);
        f.scheduler.advance(1s);
        // The first pass at row 0 is Showing 1 ms later, so the negative debounce delays the
        // reveal by no more than 1 ms.
        f.move({700, 0}, 1ms);
        QCOMPARE(f.controller.state(&window), State::Showing);
    }
};

VANTREL_TEST(RevealControllerTest)
#include "RevealControllerTest.moc"
