/*
 * Drives the General settings page through a PageFixture. Each test shows the page, changes stored
 * defaults directly or by clicking the page's switches and lists, and then checks the visible
 * rows, the stored values, the notification names posted and the shell commands run. Two tests
 * feed the fake shell with Dock values and compare what is written against
 * DockCommandLine::applyCommand. One test adds DockOnFakes, so a window manager reacts to the
 * page's posts as the dock would.
 */
#include "DockOnFakes.h"
#include "PageFixture.h"

#include "custom_settings/Custom_GeneralSettings.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "dock/window/DockWindow.h"
#include "items/SettingsKeys.h"
#include "kit/controls/ToggleSwitch.h"
#include "native/DockCommandLine.h"
#include "native/DockLessMode.h"
#include "native/FakeDock.h"
#include "platform/system/NotificationCenter.h"
#include "support/FakeScreens.h"
#include "support/KeyChanges.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

using Values = QMap<QString, QVariant>;

// Every name posted on the pages' notification centre, once delivered.
struct PostedNames {
    // Connects in the initialiser list. names is declared before connection, so the list already
    // exists when the lambda can first append to it.
    explicit PostedNames(NotificationCenter &notifications)
        : connection(QObject::connect(
            &notifications, &NotificationCenter::posted, [this](const QString &name) { names.append(name); }))
    {
    }
    QStringList names;
    QMetaObject::Connection connection;
    // The lambda captures this, so it is disconnected here; otherwise a post after destruction
    // would append to a dead object.
    ~PostedNames() { QObject::disconnect(connection); }

    QStringList delivered()
    {
        // Flushes queued events first, so posts still waiting in the event queue reach the lambda
        // before the names are read.
        QCoreApplication::sendPostedEvents();
        return names;
    }
};

// Shown at 700 × 900, and returned only after background work has finished, so rows and loaded
// values are in place before the test acts.
std::unique_ptr<Custom_GeneralSettings> shownGeneralPage(PageFixture &fixture)
{
    auto page = std::make_unique<Custom_GeneralSettings>(fixture.services());
    page->resize(700, 900);
    page->show();
    finishBackgroundWork();
    return page;
}

int countOf(const QStringList &commands, const QString &prefix)
{
    // Counts commands that start with the prefix: for {"defaults read a", "defaults write b",
    // "defaults read c"} and "defaults read ", the result is 2.
    return int(
        std::count_if(commands.cbegin(), commands.cend(), [&](const QString &c) { return c.startsWith(prefix); }));
}

// The trailing space makes the prefix match only a write followed by its arguments.
const QString writes = QStringLiteral("defaults write ");

} // namespace

class GeneralPageTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs the values stored after the page is shown with the rows then visible, in
    // order. The six rows in first are always shown. With full width at the bottom, the alignment
    // rows replace Width Multiplier. A side position ("Right") drops both alignment rows, while
    // "left" in lower case is not read as a side.
    void layoutRowsFollowTheirSettings_data()
    {
        QTest::addColumn<Values>("settings");
        QTest::addColumn<QStringList>("rows");
        const QStringList first { "Disable and Replace Native Dock", "Enable Custom Dock", "Show Dock on All Displays",
            "Position", "Position Offset", "Full Width" };
        QTest::newRow("nothing stored") << Values {}
                                        << first + QStringList { "Width Multiplier", "Open App Indicator" };
        QTest::newRow("full width at the bottom")
            << Values { { "CustomDockFullWidth", true } }
            << first + QStringList { "Open App Indicator", "App Alignment", "Date & Time Alignment" };
        QTest::newRow("full width without the time") << Values { { "CustomDockFullWidth", true },
            { "CustomDockShowTime", false } } << first + QStringList { "Open App Indicator", "App Alignment" };
        QTest::newRow("full width at a side")
            << Values { { "CustomDockFullWidth", true }, { "CustomDockPosition", "Right" } }
            << first + QStringList { "Open App Indicator" };
        QTest::newRow("a side in lower case is no side")
            << Values { { "CustomDockFullWidth", true }, { "CustomDockPosition", "left" } }
            << first + QStringList { "Open App Indicator", "App Alignment", "Date & Time Alignment" };
    }

    // Rows follow a change made anywhere while the page is shown.
    void layoutRowsFollowTheirSettings()
    {
        QFETCH(Values, settings);
        QFETCH(QStringList, rows);
        PageFixture fixture;
        auto page = shownGeneralPage(fixture);
        // Written after show, so the rows must follow change notifications and not just the values
        // read at construction.
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            fixture.defaults.setValue(it.key(), it.value());
        QCOMPARE(shownRows(page.get()), rows);
        // The -1 fallback comes back only if nothing was stored, so showing or hiding rows must
        // never write the width multiplier.
        QCOMPARE(fixture.defaults.doubleValue(Keys::customDockWidthMultiplier.key(), -1), -1.0);
    }

    // Each ListCase names the row, its key, the stored value (null for none), two row numbers, the
    // text expected in the key afterwards, and the popup's size and offset. The Escape cases pass
    // -1 where the others pass a row and expect the stored value to stay unchanged.
    void listsStoreTheChosenRow_data()
    {
        QTest::addColumn<ListCase>("list");
        const QString position = Keys::customDockPosition.key();
        const QString apps = Keys::customDockAppAlignment.key();
        const QString time = Keys::customDockTimeAlignment.key();
        const QSizeF positions(220, 420);
        const QPointF positionOffset(-230, -210);
        QTest::newRow("position, nothing stored")
            << ListCase { "Position", position, {}, 6, 7, "Bottom Right", positions, positionOffset };
        QTest::newRow("position in lower case")
            << ListCase { "Position", position, "bottom center", 0, 3, "Left", positions, positionOffset };
        QTest::newRow("position, Escape")
            << ListCase { "Position", position, "Right", 4, -1, "Right", positions, positionOffset };
        QTest::newRow("app alignment") << ListCase { "App Alignment", apps, "Start", 0, 2, "End", QSizeF(220, 140),
            QPointF(-230, -80) };
        QTest::newRow("app alignment, Escape")
            << ListCase { "App Alignment", apps, "End", 2, -1, "End", QSizeF(220, 140), QPointF(-230, -80) };
        QTest::newRow("time alignment, unknown") << ListCase { "Date & Time Alignment", time, "Middle", 0, 1, "Center",
            QSizeF(220, 140), QPointF(-230, -120) };
    }

    void listsStoreTheChosenRow()
    {
        QFETCH(ListCase, list);
        PageFixture fixture;
        // Full width is on so both alignment rows are visible; without it the alignment lists are
        // not shown.
        fixture.defaults.setValue(Keys::customDockFullWidth.key(), true);
        // A null value leaves the key absent to test the default path. This differs from storing
        // an empty text.
        if (!list.stored.isNull())
            fixture.defaults.setValue(list.key, list.stored);
        auto page = shownGeneralPage(fixture);
        checkListCase(fixture, page.get(), fixture.popover, list);
    }

    // Enable and disable each post a single name. Show Dock on All Displays posts disable then
    // show, whichever way it is flipped.
    void switchesPostTheirNotifications_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("before");
        QTest::addColumn<QStringList>("posted");
        QTest::newRow("enable") << "Enable Custom Dock"
                                << "CustomDock" << false << QStringList { "ForceShowDock" };
        QTest::newRow("disable") << "Enable Custom Dock"
                                 << "CustomDock" << true << QStringList { "ForceDisableDock" };
        for (const bool before : { true, false }) {
            QTest::addRow("all displays, from %d", before)
                << "Show Dock on All Displays"
                << "CustomDockMirrorDisplay" << before << QStringList { "ForceDisableDock", "ForceShowDock" };
        }
    }

    // The key is written before the post; a change from elsewhere posts nothing.
    void switchesPostTheirNotifications()
    {
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(bool, before);
        QFETCH(QStringList, posted);
        PageFixture fixture;
        fixture.defaults.setValue(key, before);
        auto page = shownGeneralPage(fixture);
        PostedNames names(fixture.notifications);
        // Records the key's value at the moment each post is delivered. It starts at before, so a
        // missing post or a write after the post fails the compare below.
        bool storedAtPost = before;
        const auto seen = QObject::connect(&fixture.notifications, &NotificationCenter::posted,
            [&] { storedAtPost = fixture.defaults.boolValue(key, before); });
        control<ToggleSwitch>(page.get(), row)->click();
        QCOMPARE(names.delivered(), posted);
        QCOMPARE(storedAtPost, !before);

        // A write from elsewhere must move the switch but post nothing, so the names are cleared
        // before it.
        names.names.clear();
        fixture.defaults.setValue(key, before);
        QVERIFY(control<ToggleSwitch>(page.get(), row)->isChecked() == before);
        QCOMPARE(names.delivered(), QStringList());
        // The lambda captures locals by reference, so it is disconnected before they go out of
        // scope.
        QObject::disconnect(seen);
    }

    // The dock writes "CustomDock" itself while it handles the two posts; the
    // page shows that without posting again.
    void displayFlipEndsInOneRebuild()
    {
        // Flipping all-displays makes the dock drop its window and build a new one. Afterwards
        // exactly one window must exist, CustomDock must still be true, and the two posts must not
        // be followed by more.
        PageFixture fixture;
        FakeScreens screens;
        fixture.defaults.setValue(Keys::customDock.key(), true);
        DockOnFakes fakes(fixture.defaults, fixture.notifications, fixture.scheduler, screens);
        AlwaysOnTopWindowManager &manager = fakes.manager;
        QCOMPARE(manager.dockWindows().size(), 1);
        // QPointer becomes null if that window is deleted, so the later inequality holds whether
        // the old window was deleted or only replaced.
        const QPointer<DockWindow> first = manager.dockWindows().first();

        auto page = shownGeneralPage(fixture);
        PostedNames names(fixture.notifications);
        control<ToggleSwitch>(page.get(), "Show Dock on All Displays")->click();
        // Alternates queued events with zero-delay scheduler work, five times, so chained posts
        // and timers both get to run.
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::sendPostedEvents();
            fixture.scheduler.advance(0ms);
        }
        QCOMPARE(names.names, (QStringList { "ForceDisableDock", "ForceShowDock" }));
        QCOMPARE(manager.dockWindows().size(), 1);
        QVERIFY(manager.dockWindows().first() != first);
        QVERIFY(fixture.defaults.boolValue(Keys::customDock.key(), false));
        QVERIFY(control<ToggleSwitch>(page.get(), "Enable Custom Dock")->isChecked());
    }

    // Clicking Full Width off on the page sets both alignments to Center. Turning it on, or
    // writing it from elsewhere, leaves them alone.
    void fullWidthOffCentresTheAlignments()
    {
        PageFixture fixture;
        fixture.defaults.setValue(Keys::customDockAppAlignment.key(), QStringLiteral("End"));
        fixture.defaults.setValue(Keys::customDockTimeAlignment.key(), QStringLiteral("End"));
        auto page = shownGeneralPage(fixture);
        auto *fullWidth = control<ToggleSwitch>(page.get(), "Full Width");
        // Full width is off when nothing is stored, so this click turns it on and leaves the End
        // alignment in place.
        fullWidth->click();
        QCOMPARE(fixture.defaults.stringValue(Keys::customDockAppAlignment.key(), {}), QStringLiteral("End"));
        // Written from elsewhere (a theme, a preset): the alignments stay.
        fixture.defaults.setValue(Keys::customDockFullWidth.key(), false);
        QCOMPARE(fixture.defaults.stringValue(Keys::customDockAppAlignment.key(), {}), QStringLiteral("End"));
        fixture.defaults.setValue(Keys::customDockFullWidth.key(), true);

        // Records the order in which the three keys are written: Full Width first, then the time
        // alignment, then the app alignment.
        const KeyChanges changes(fixture.defaults,
            { Keys::customDockFullWidth.key(), Keys::customDockTimeAlignment.key(), Keys::customDockAppAlignment.key() });
        fullWidth->click();
        QCOMPARE(changes.keys(),
            (QStringList { Keys::customDockFullWidth.key(), Keys::customDockTimeAlignment.key(),
                Keys::customDockAppAlignment.key() }));
        QCOMPARE(fixture.defaults.stringValue(Keys::customDockTimeAlignment.key(), {}), QStringLiteral("Center"));
        fullWidth->click();
        QCOMPARE(fixture.defaults.stringValue(Keys::customDockAppAlignment.key(), {}), QStringLiteral("Center"));
    }

    // Each row pairs the custom dock's stored position with the side the native dock is moved to.
    // Right sends it left, the others send it right, and so does "right" in lower case.
    void replacingTheNativeDockMovesItAside_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("side");
        QTest::newRow("custom dock at the right") << "Right"
                                                  << "left";
        QTest::newRow("left") << "Left"
                              << "right";
        QTest::newRow("top right") << "Top Right"
                                   << "right";
        QTest::newRow("bottom center") << "Bottom Center"
                                       << "right";
        QTest::newRow("right in lower case") << "right"
                                             << "right";
    }

    void replacingTheNativeDockMovesItAside()
    {
        QFETCH(QString, position);
        QFETCH(QString, side);
        PageFixture fixture;
        // The fake shell answers Dock reads with these values; reads it is not given use its own
        // default.
        fixture.shell.setHandler(
            fakeDockReads({ { "tilesize", "48" }, { "mineffect", "scale" }, { "orientation", "left" } }));
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        auto page = shownGeneralPage(fixture);
        auto *toggle = control<ToggleSwitch>(page.get(), "Disable and Replace Native Dock");
        QVERIFY(!toggle->isChecked());
        // Taken from the page's read of the Dock, then the shell is cleared, so only the apply
        // command issued by the click is compared.
        DockTempSettings expected = page->dockSettings().tempSettings();
        fixture.shell.clear();

        toggle->click();
        finishBackgroundWork();
        expected = withDockLessMode(expected, true, DockPosition::fromStoredText(position));
        QCOMPARE(expected.dockPosition, side);
        // The Dock's other preferences, as read, go back with the change.
        QCOMPARE(expected.minimizeEffect, QStringLiteral("scale"));
        QCOMPARE(fixture.shell.commands(), QStringList { DockCommandLine::applyCommand(expected) });

        fixture.shell.clear();
        toggle->click();
        finishBackgroundWork();
        expected = withDockLessMode(expected, false, DockPosition::fromStoredText(position));
        // Turning the mode off gives a dock size of 64, not the 48 read from the Dock.
        QCOMPARE(expected.dockSize, 64.0);
        QCOMPARE(fixture.shell.commands(), QStringList { DockCommandLine::applyCommand(expected) });
    }

    // Only a tile size of exactly 1 shows the native dock as replaced; even 1.0000001 does not.
    void showingTheRowReadsTheDockAndWritesNothing_data()
    {
        QTest::addColumn<QString>("tileSize");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("tile size 1") << "1" << true;
        QTest::newRow("just above 1") << "1.0000001" << false;
        QTest::newRow("64") << "64" << false;
    }

    void showingTheRowReadsTheDockAndWritesNothing()
    {
        QFETCH(QString, tileSize);
        QFETCH(bool, replaced);
        PageFixture fixture;
        fixture.shell.setHandler(fakeDockReads({ { "tilesize", tileSize } }));
        Custom_GeneralSettings page(fixture.services());
        QSignalSpy loaded(&page, &Custom_GeneralSettings::nativeDockStateLoaded);
        page.show();
        auto *toggle = control<ToggleSwitch>(&page, "Disable and Replace Native Dock");
        // Until the Dock's values are in, a flip would write defaults over them.
        toggle->click();
        QVERIFY(!toggle->isChecked());
        finishBackgroundWork();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(toggle->isChecked(), replaced);
        // Showing the row makes exactly 18 defaults reads and no writes.
        QCOMPARE(countOf(fixture.shell.commands(), QStringLiteral("defaults read ")), 18);
        QCOMPARE(countOf(fixture.shell.commands(), writes), 0);
    }

    // While the Dock's values are read the switch shows no state, where it
    // showed "Disabled" though Dock-less mode was on.
    void replacingSwitchShowsNoStateUntilRead()
    {
        PageFixture fixture;
        fixture.shell.setHandler(fakeDockReads({ { "tilesize", "1" } }));
        Custom_GeneralSettings page(fixture.services());
        page.show();
        auto *toggle = control<ToggleSwitch>(&page, "Disable and Replace Native Dock");
        // Renders the switch onto a transparent image; any changed pixel counts as drawn.
        const auto drawn = [toggle] {
            QImage blank(toggle->size(), QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            QImage picture = blank;
            toggle->render(&picture, {}, {}, QWidget::RenderFlags());
            return picture != blank;
        };
        QVERIFY(!drawn());
        finishBackgroundWork();
        QVERIFY(toggle->isChecked());
        QVERIFY(drawn());
    }

    // The page's model is its own: the main window's is neither read nor written.
    void pageModelIsNewForEachPage()
    {
        PageFixture fixture;
        fixture.shell.setHandler(fakeDockReads({ { "tilesize", "1" } }));
        auto first = shownGeneralPage(fixture);
        // The first page has read tile size 1, so its model has the native dock disabled. The
        // second page has not loaded, so an unchanged model shows that the two pages share no
        // state.
        QVERIFY(first->dockSettings().tempSettings().disableDock);
        Custom_GeneralSettings second(fixture.services());
        QVERIFY(!second.dockSettings().tempSettings().disableDock);
    }
};

// Registers the test class with the suite's runner.
VANTREL_TEST(GeneralPageTest)
#include "GeneralPageTest.moc"
