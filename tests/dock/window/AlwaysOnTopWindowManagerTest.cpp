/*
 * Tests AlwaysOnTopWindowManager against a fake clock, fake displays, pointer, window list and
 * accessibility, with a real NotificationCenter and GlobalEventMonitor. Each test fills a
 * StackingFixture, sets the settings it needs, calls start() to build the manager, and then drives
 * it by posting notifications, changing settings, firing display changes or advancing the clock.
 * Results are read back from the dock windows' displays and frames, the event monitor and
 * pending-timer counts, the window list's recorded moves and the captured console lines. Settings,
 * screens and `supported` are set before start() in every test that needs them at launch.
 */
#include "dock/DockWindowServices.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "dock/window/DockWindow.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/ModifierKeys.h"
#include "platform/desktop/ScreenCoordinates.h"
#include "platform/system/NotificationCenter.h"
#include "support/CapturedOutput.h"
#include "support/FakeAccessibility.h"
#include "support/FakePointerDevice.h"
#include "support/FakeScheduler.h"
#include "support/FakeScreens.h"
#include "support/FakeWindowList.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// The window manager on fake time, displays, pointer and window list.
struct StackingFixture {
    // Settings store shared by the manager, the dock services and every Setting<> the tests read
    // or write.
    TemporaryDefaults defaults;
    FakeScheduler scheduler;
    FakeScreens screens;
    FakePointerDevice pointer;
    FakeWindowList windowList;
    FakeAccessibility accessibility;
    NotificationCenter notifications;
    // Built on the fake pointer and scheduler, so monitorCount() and isWatching() show what the
    // manager has subscribed to.
    GlobalEventMonitor events{pointer, scheduler};
    FakeWorkspace workspace;
    DockWindowServices dockServices{defaults, scheduler, workspace};
    // Five application items; appending to `items` and calling contentChanged() is how a test
    // grows the dock.
    DockContent content{QList<DockItemKind>(5, DockItemKind::Application), 0};
    // Passed to the environment in start(); the unsupported-system test clears it before start().
    bool supported = true;
    // Tells the manager that `content` changed.
    std::function<void()> contentChanged;
    // Null until start() is called.
    std::unique_ptr<AlwaysOnTopWindowManager> manager;

    void start()
    {
        // The content getter reads `content` on every call, so items a test appends later reach
        // the manager.
        DockEnvironment environment{defaults,   notifications, scheduler, screens, pointer, events,
                                    windowList, accessibility, [this] { return content; }, supported, 1000};
        environment.viewServices = dockServices.services();
        // Nothing is connected here: the callback is only stored, and tests call it by hand. It
        // stays empty until the manager registers it, and calling an empty std::function throws
        // std::bad_function_call.
        environment.watchContent
            = [this](QObject *, const std::function<void()> &changed) { contentChanged = changed; };
        manager = std::make_unique<AlwaysOnTopWindowManager>(environment);
    }

    // Posts a named notification, then runs queued events and any scheduled work already due,
    // without letting fake time pass.
    void post(const char *name)
    {
        notifications.post(QString::fromLatin1(name));
        QCoreApplication::processEvents();
        scheduler.advance(0ms);
    }

    // Display names of the manager's windows, in dockWindows() order, for comparing against the
    // expected layout.
    QList<QString> windowDisplays() const
    {
        QList<QString> names;
        for (const DockWindow *window : manager->dockWindows())
            names.append(window->displayName());
        return names;
    }
};

} // namespace

class AlwaysOnTopWindowManagerTest : public QObject {
    Q_OBJECT
private slots:
    // With the customDock key unset, start() leaves the manager idle; ForceShowDock turns the key
    // on and builds one window on the default display "one".
    void launchWithTheDockOffCreatesNothingUntilForceShow()
    {
        StackingFixture f;
        f.start();
        QVERIFY(f.manager->dockWindows().isEmpty());
        QVERIFY(!f.manager->isRunning());
        // Only the left-click monitor, which is there for the whole run.
        QCOMPARE(f.events.monitorCount(), 1);

        // Opened after start(), so only the lines printed by the notification are compared.
        CapturedOutput output;
        f.post("ForceShowDock");
        QVERIFY(f.manager->isRunning());
        QCOMPARE(f.windowDisplays(), QList<QString>{"one"});
        QVERIFY(Setting<bool>(Keys::customDock, f.defaults)());
        QCOMPARE(output.lines(), QStringList({"Dock was disabled, re-enabling...",
                                              "All displays have a dock. No need to recreate.",
                                              "Dock exists, making sure it's visible..."}));
    }

    // The onboarding's Finish stores "CustomDock" before it posts: the dock
    // starts without telling of a re-enable that never happened.
    void forceShowAfterTheKeyWasStoredStartsTheDockQuietly()
    {
        StackingFixture f;
        f.start();
        // Stored after start(), so the manager is still idle when the notification arrives.
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);

        CapturedOutput output;
        f.post("ForceShowDock");
        QVERIFY(f.manager->isRunning());
        QCOMPARE(f.windowDisplays(), QList<QString>{"one"});
        QCOMPARE(output.lines(), QStringList({"All displays have a dock. No need to recreate.",
                                              "Dock exists, making sure it's visible..."}));
    }

    // A running dock holds 3 monitors, a disabled one holds 1. Three shows in a row must bring
    // back exactly the monitors and pending timers of the first start.
    void disableAndShowAgainNeverDuplicatesTimersOrMonitors()
    {
        StackingFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        f.start();
        QVERIFY(f.manager->isRunning());
        QCOMPARE(f.events.monitorCount(), 3);
        // Timer baseline of a running dock, compared again after the disable and re-show.
        const int pending = f.scheduler.pendingCount();

        CapturedOutput output;
        f.post("ForceDisableDock");
        QVERIFY(!f.manager->isRunning());
        QVERIFY(f.manager->dockWindows().isEmpty());
        QVERIFY(!Setting<bool>(Keys::customDock, f.defaults)());
        QCOMPARE(f.events.monitorCount(), 1);
        QCOMPARE(output.lines(), QStringList({"Disabling Dock...", "Dock has been disabled."}));

        // Only the first post finds the dock stopped; the other two reach a running manager and
        // must add nothing.
        for (int round = 0; round < 3; ++round)
            f.post("ForceShowDock");
        QVERIFY(f.manager->isRunning());
        QCOMPARE(f.manager->dockWindows().size(), 1);
        QCOMPARE(f.events.monitorCount(), 3);
        QCOMPARE(f.scheduler.pendingCount(), pending);
    }

    // With `supported` false, neither the stored key nor ForceShowDock makes a window.
    void unsupportedSystemsNeverShowADock()
    {
        StackingFixture f;
        f.supported = false;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        f.start();
        f.post("ForceShowDock");
        QVERIFY(f.manager->dockWindows().isEmpty());
        QVERIFY(!f.manager->isRunning());
    }

    // With mirroring on, windows follow the screen list order, not the main display first. Turning
    // mirroring off and rebuilding leaves one window on the main display "two".
    void oneWindowPerDisplayOrOnTheMainOne()
    {
        StackingFixture f;
        f.screens.list = {{"one", {0, 0, 1440, 900}}, {"two", {1440, 0, 1920, 1080}}, {"three", {-1280, 0, 1280, 1024}}};
        f.screens.mainIndex = 1;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        f.start();
        QCOMPARE(f.windowDisplays(), QList<QString>({"one", "two", "three"}));

        CapturedOutput output;
        f.screens.list.append({"four", {0, 900, 800, 600}});
        // The check runs on the scheduler, so advance(0ms) is needed before the fourth window
        // appears.
        f.screens.changed();
        f.scheduler.advance(0ms);
        QCOMPARE(f.windowDisplays(), QList<QString>({"one", "two", "three", "four"}));
        QCOMPARE(output.lines(), QStringList({"Screen configuration changed, verifying dock presence...",
                                              "Missing docks detected. Creating docks for new displays..."}));

        Setting<bool>(Keys::customDockMirrorDisplay, f.defaults).setValue(false);
        f.manager->createDockWindows();
        QCOMPARE(f.windowDisplays(), QList<QString>{"two"});
        // Only "two" is expected to have a dock now, so nothing counts as missing and no new line
        // is printed.
        f.manager->recreateMissingDocks();
        QCOMPARE(output.lines().size(), 2);
    }

    // The first frame is centred on its display: (1440 - 500) / 2 = 470. The first layout pass
    // gives 620 wide, (1440 - 620) / 2 = 410, and on display two 1440 + (1920 - 620) / 2 = 2090.
    void windowsStartCentredAboveTheBottomThenFollowTheLayout()
    {
        StackingFixture f;
        f.screens.list = {{"one", {0, 0, 1440, 900}}, {"two", {1440, 0, 1920, 1080}}};
        f.screens.mainIndex = 1;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        f.start();
        const QList<DockWindow *> windows = f.manager->dockWindows();
        QCOMPARE(windows.at(0)->frame(), QRectF(470, 50, 500, 60));
        QCOMPARE(windows.at(0)->geometry(), ScreenCoordinates::toQt(QRectF(470, 50, 500, 60)).toRect());
        QVERIFY(windows.at(0)->isVisible());

        f.scheduler.advance(1s);
        QCOMPARE(windows.at(0)->frame(), QRectF(410, 25, 620, 65));
        QCOMPARE(windows.at(0)->geometry(), ScreenCoordinates::toQt(QRectF(410, 25, 620, 65)).toRect());
        QCOMPARE(windows.at(1)->frame(), QRectF(2090, 25, 620, 65));
        QCOMPARE(f.manager->dockThickness(), 115.0);

        // A pass that finds what the last one found moves nothing; one more item widens the dock.
        f.scheduler.advance(1s);
        QCOMPARE(windows.at(0)->frame(), QRectF(410, 25, 620, 65));
        f.content.items.append(DockItemKind::Application);
        f.contentChanged();
        f.scheduler.advance(1s);
        QVERIFY(windows.at(0)->frame().width() > 620);

        // Each window stays on its own display when the main one changes.
        f.screens.mainIndex = 0;
        Setting<bool>(Keys::customDockFullWidth, f.defaults).setValue(true);
        f.scheduler.advance(1s);
        QCOMPARE(windows.at(1)->frame(), QRectF(1680, 25, 1440, 65));
    }

    // A changed setting shows in the window's frame at once; the next pass finds nothing left to do.
    void aNewIconSizeResizesTheWindowAtOnce()
    {
        StackingFixture f;
        f.screens.list = {{"one", {0, 0, 1440, 900}}};
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        f.start();
        f.scheduler.advance(1s);
        DockWindow *window = f.manager->dockWindows().first();
        const QRectF before = window->frame();

        Setting<double>(Keys::customDockIconSize, f.defaults).setValue(64);
        // advance(0ms) shows the new size without waiting for a layout pass; the next 1 s pass
        // must leave the frame unchanged.
        f.scheduler.advance(0ms);
        const QRectF after = window->frame();
        QVERIFY(after.width() > before.width());
        QVERIFY(after.height() > before.height());
        f.scheduler.advance(1s);
        QCOMPARE(window->frame(), after);
    }

    // With mirroring off, the window starts on the main display "two" at 1440 + (1920 - 500) / 2 =
    // 2150. After the first pass it sits on "one", the first in the list, with the same frame as
    // in the mirrored layout.
    void shownOnOneDisplayTheDockGoesToTheFirst()
    {
        StackingFixture f;
        f.screens.list = {{"one", {0, 0, 1440, 900}}, {"two", {1440, 0, 1920, 1080}}};
        f.screens.mainIndex = 1;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockMirrorDisplay, f.defaults).setValue(false);
        f.start();
        QCOMPARE(f.windowDisplays(), QList<QString>{"two"});
        QCOMPARE(f.manager->dockWindows().first()->frame(), QRectF(2150, 50, 500, 60));

        f.scheduler.advance(1s);
        QCOMPARE(f.windowDisplays(), QList<QString>{"one"});
        QCOMPARE(f.manager->dockWindows().first()->frame(), QRectF(410, 25, 620, 65));
    }

    // Once a pass has run with the time hidden, the date key reads false.
    void aDateWithoutTheTimeIsSwitchedOff()
    {
        StackingFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockShowTime, f.defaults).setValue(false);
        f.start();
        f.scheduler.advance(1s);
        QVERIFY(!Setting<bool>(Keys::customDockShowDate, f.defaults)());
    }

    // A close at count 0 leaves the count at 0. Each open adds one and starts pointer watching. A
    // left-button press drops the count to 0 and stops watching.
    void contextMenusAreCountedAndAClickClosesThem()
    {
        StackingFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        f.start();
        QVERIFY(!f.events.isWatching());

        CapturedOutput output;
        f.post("VantrelContextMenuDidClose");
        QCOMPARE(f.manager->contextMenuCount(), 0);
        f.post("VantrelContextMenuDidOpen");
        f.post("VantrelContextMenuDidOpen");
        QCOMPARE(f.manager->contextMenuCount(), 2);
        QVERIFY(f.events.isWatching());

        f.pointer.setLeftButtonDown(true);
        QCOMPARE(f.manager->contextMenuCount(), 0);
        QVERIFY(!f.events.isWatching());
        QCOMPARE(output.lines(), QStringList({"Context menu closed, count: 0", "Context menu opened, count: 1",
                                              "Context menu opened, count: 2",
                                              "Left mouse clicked, forcing all context menus closed"}));
    }

    // Watching follows the reveal setting at once, with no clock advance. Moving the pointer to
    // (700, 600), away from the dock, hides the window after a pass.
    void pointerIsWatchedOnlyWhileRevealOnHoverIsOn()
    {
        StackingFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        f.start();
        QVERIFY(!f.events.isWatching());
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(true);
        QVERIFY(f.events.isWatching());

        // Leaving the dock hides it; switching reveal off brings it back for good.
        DockWindow *window = f.manager->dockWindows().first();
        f.scheduler.advance(1s);
        f.pointer.moveTo({700, 600});
        f.scheduler.advance(1s);
        QVERIFY(!window->isVisible());
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(false);
        QVERIFY(window->isVisible());
        QVERIFY(!f.events.isWatching());
    }

    // The reveal keys are let go while nothing watches them: the dock still hides afterwards.
    void revealKeysReleasedUnwatchedLetTheDockHide_data()
    {
        // Two ways to stop watching the keys: turning reveal off, or disabling the dock.
        QTest::addColumn<bool>("viaDisable");
        QTest::newRow("reveal on hover off and on again") << false;
        QTest::newRow("dock disabled and shown again") << true;
    }

    void revealKeysReleasedUnwatchedLetTheDockHide()
    {
        QFETCH(bool, viaDisable);
        StackingFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(true);
        f.start();
        f.scheduler.advance(1s);
        f.pointer.moveTo({700, 600});
        f.scheduler.advance(1s);
        QVERIFY(!f.manager->dockWindows().first()->isVisible());

        // Holding Option and Command reveals the hidden dock within one pass.
        f.pointer.setModifierFlags(ModifierFlag::Option | ModifierFlag::Command);
        f.scheduler.advance(1s);
        QVERIFY(f.manager->dockWindows().first()->isVisible());

        // The keys are released while nothing watches them. Afterwards, moving the pointer away
        // must hide the dock again, so the earlier key press must not keep it shown.
        if (viaDisable) {
            f.post("ForceDisableDock");
            f.pointer.setModifierFlags(0);
            f.scheduler.advance(1s);
            f.post("ForceShowDock");
        } else {
            Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(false);
            f.pointer.setModifierFlags(0);
            f.scheduler.advance(1s);
            Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(true);
        }
        f.scheduler.advance(1s);
        f.pointer.moveTo({720, 650});
        f.scheduler.advance(1s);
        QVERIFY(!f.manager->dockWindows().first()->isVisible());
    }

    // No window has moved at 5.4 s; by 5.5 s window 7 is cut to end at the reserved strip. Its top
    // is at height - 200 and the strip starts at height - 115, so its new height is 200 - 115 =
    // 85. One accessibility prompt is recorded, with the argument true.
    void reservedSpacePassesStartHalfASecondAfterLaunch()
    {
        StackingFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockReserveScreenSpace, f.defaults).setValue(true);
        const double height = ScreenCoordinates::primaryHeight();
        f.screens.list = {{"one", ScreenCoordinates::fromQt(QRectF(0, 0, 1440, height), height)}};
        f.windowList.windows = {FakeWindowList::normal(7, {100, height - 200, 800, 300})};
        f.start();
        f.scheduler.advance(5400ms);
        QVERIFY(f.windowList.moves.isEmpty());
        f.scheduler.advance(100ms);
        QCOMPARE(f.windowList.moves, QStringList{QStringLiteral("7 100,%1 800x85").arg(height - 200)});
        QCOMPARE(f.accessibility.prompts, QList<bool>{true});
    }

    // While space is reserved, each dock window asks to keep the strip along
    // its own display's edge, as deep as the published thickness.
    void dockWindowsReserveTheStripOfTheirDisplay()
    {
        // Mirroring is on, so both displays have a window and a strip to compare.
        StackingFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockMirrorDisplay, f.defaults).setValue(true);
        const double height = ScreenCoordinates::primaryHeight();
        f.screens.list = { { "one", ScreenCoordinates::fromQt(QRectF(0, 0, 1440, height), height) },
            { "two", ScreenCoordinates::fromQt(QRectF(1440, 0, 1920, 1080), height) } };
        f.start();
        f.scheduler.advance(1s);
        const auto strips = [&f] {
            QList<std::optional<ReservedStrip>> result;
            for (const DockWindow *window : f.manager->dockWindows())
                result.append(window->reservedStrip());
            return result;
        };
        using Edge = ReservedStrip::Edge;
        // While reserving is off, no window reports a strip.
        QCOMPARE(strips(), (QList<std::optional<ReservedStrip>> { std::nullopt, std::nullopt }));

        // Turning reserving on sets the strips at once. They are 115 deep, the thickness found by
        // the pass already run: height - 115 on display one and 1080 - 115 = 965 on display two.
        Setting<bool>(Keys::customDockReserveScreenSpace, f.defaults).setValue(true);
        QCOMPARE(strips(),
            (QList<std::optional<ReservedStrip>> { ReservedStrip { Edge::Bottom, QRectF(0, height - 115, 1440, 115) },
                ReservedStrip { Edge::Bottom, QRectF(1440, 1080 - 115, 1920, 115) } }));

        // A position change needs a layout pass before the strips move to the left edge.
        Setting<QString>(Keys::customDockPosition, f.defaults).setValue(QStringLiteral("Left"));
        f.scheduler.advance(1s);
        QCOMPARE(strips(),
            (QList<std::optional<ReservedStrip>> { ReservedStrip { Edge::Left, QRectF(0, 0, 115, height) },
                ReservedStrip { Edge::Left, QRectF(1440, 0, 115, 1080) } }));

        // Turning reserving off clears the strips at once, with no pass.
        Setting<bool>(Keys::customDockReserveScreenSpace, f.defaults).setValue(false);
        QCOMPARE(strips(), (QList<std::optional<ReservedStrip>> { std::nullopt, std::nullopt }));
    }

    // While accessibility is untrusted, 10.5 s holds two passes. Each pass prompts again, and none
    // moves a window.
    void withoutTrustNoWindowMovesAndEveryPassAsksAgain()
    {
        StackingFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockReserveScreenSpace, f.defaults).setValue(true);
        const double height = ScreenCoordinates::primaryHeight();
        f.screens.list = {{"one", ScreenCoordinates::fromQt(QRectF(0, 0, 1440, height), height)}};
        f.windowList.windows = {FakeWindowList::normal(7, {100, height - 200, 800, 300})};
        f.accessibility.trusted = false;
        f.start();
        f.scheduler.advance(10500ms);
        QVERIFY(f.windowList.moves.isEmpty());
        QCOMPARE(f.accessibility.prompts, QList<bool>({true, true}));
    }
};

VANTREL_TEST(AlwaysOnTopWindowManagerTest)
#include "AlwaysOnTopWindowManagerTest.moc"
