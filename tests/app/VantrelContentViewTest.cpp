/*
 * Tests VantrelContentView, which shows the onboarding until the finishedSetup setting is true and
 * the main ContentView after it. The swap happens on a later turn of the event loop, not inside
 * the handler that wrote the key. A settings file too large to read puts a message label in place
 * of any content, and a failed save raises a notice across the top until a save succeeds. Other
 * tests check that setting changes reach the window manager through the supplied lookup only while
 * the main window is shown where custom docks are supported. The rest cover the shared settings
 * sheet, the sidebar and replaying the onboarding.
 */
#include "app/VantrelContentView.h"
#include "AppFixture.h"
#include "app/SettingsSheet.h"
#include "dock/window/DockWindow.h"
#include "items/SettingsKeys.h"
#include "main_window/ContentView.h"
#include "main_window/MainWindowFixture.h"
#include "main_window/MainWindowTestSupport.h"
#include "main_window/SettingsFormView.h"
#include "main_window/Sidebar.h"
#include "onboarding/OnboardingView.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

class VantrelContentViewTest : public QObject {
    Q_OBJECT
private slots:
    void onboardingUntilSetupHasFinished_data()
    {
        // Custom dock support decides the sizes: the onboarding is fixed at 900 × 650 where
        // supported and unbounded, 0 × 0 to QWIDGETSIZE_MAX, on older systems, while the main
        // window's minimum is 900 × 650 or 850 × 600.
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QSize>("onboardingMinimum");
        QTest::addColumn<QSize>("onboardingMaximum");
        QTest::addColumn<QSize>("mainMinimum");
        QTest::newRow("custom dock supported")
            << true << QSize(900, 650) << QSize(900, 650) << QSize(900, 650);
        QTest::newRow("older systems") << false << QSize(0, 0) << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                                       << QSize(850, 600);
    }

    void onboardingUntilSetupHasFinished()
    {
        QFETCH(bool, supported);
        QFETCH(QSize, onboardingMinimum);
        QFETCH(QSize, onboardingMaximum);
        QFETCH(QSize, mainMinimum);

        AppFixture f;
        // Set before the view is built, since the view takes its services from the fixture.
        f.customDockSupported = supported;
        SettingsSheet sheet;
        VantrelContentView view(sheet, {}, f.services());
        QVERIFY(qobject_cast<OnboardingView *>(view.content()));
        QCOMPARE(view.content()->minimumSize(), onboardingMinimum);
        QCOMPARE(view.content()->maximumSize(), onboardingMaximum);

        // On the next turn of the event loop, so that the handler that wrote the key has returned.
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        // Right after the write the onboarding is still shown.
        QVERIFY(qobject_cast<OnboardingView *>(view.content()));
        QCoreApplication::processEvents();
        // processEvents ran the queued swap, so the main window is now in place.
        QVERIFY(qobject_cast<ContentView *>(view.content()));
        QCOMPARE(view.content()->minimumSize(), mainMinimum);

        // A key set back before that turn swaps nothing.
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(false);
        QWidget *shown = view.content();
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        QCoreApplication::processEvents();
        // Writing false then true before the turn leaves the same widget object shown, not a
        // rebuilt one.
        QCOMPARE(view.content(), shown);
    }

    // A settings file that cannot be read is no first run: the window names
    // what is wrong instead of starting the onboarding, and the file stays.
    void unreadableSettingsAreNoFirstRun()
    {
        AppFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        QFile file(path);
        // One byte over UserDefaults' limit, so reading fails with "File too large".
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(UserDefaults::maximumFileSize + 1));
        file.close();
        CapturedOutput output;
        UserDefaults unreadable(path);
        PaneServices services = f.services();
        services.defaults = &unreadable;
        // The same text must be both the label's text and the one printed line.
        const QString line = QStringLiteral("Failed to read settings: %1: File too large").arg(path);
        {
            SettingsSheet sheet;
            VantrelContentView view(sheet, {}, services);
            auto *message = qobject_cast<QLabel *>(view.content());
            QVERIFY(message);
            QCOMPARE(message->text(), line);
        }
        QCOMPARE(output.lines(), QStringList { line });
        // The size is unchanged, so the unreadable file was neither rewritten nor truncated.
        QCOMPARE(QFileInfo(path).size(), UserDefaults::maximumFileSize + 1);
    }

    // A change that cannot be saved is named over the window, whatever it
    // shows, until a save succeeds.
    void aFailedSaveIsShown()
    {
        AppFixture f;
        QTemporaryDir dir;
        // A plain file sits where the settings folder should be, so the settings path under it
        // cannot be written and the save fails with "Not a directory".
        const QString blocker = dir.filePath(QStringLiteral("Vantrel"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        CapturedOutput output;
        UserDefaults unsaved(blocker + QStringLiteral("/Vantrel.conf"));
        PaneServices services = f.services();
        services.defaults = &unsaved;
        {
            SettingsSheet sheet;
            VantrelContentView view(sheet, {}, services);
            view.show();
            // The notice is the view's direct QLabel child other than its content, or nullptr when
            // there is none.
            const auto notice = [&view] {
                for (QLabel *label : view.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                    if (label != view.content())
                        return label;
                }
                return static_cast<QLabel *>(nullptr);
            };
            // The notice exists but stays hidden until a save has failed.
            QVERIFY(notice() && !notice()->isVisible());

            // Writing any key makes the save fail; QTRY_VERIFY waits because the notice appears
            // only once the save has been tried.
            unsaved.setValue(QStringLiteral("Probe"), 1);
            QTRY_VERIFY(notice()->isVisible());
            QCOMPARE(notice()->text(), QStringLiteral("Failed to save settings: %1: Not a directory").arg(blocker));
            // Laid over the view from its top-left corner at the view's full width.
            QCOMPARE(notice()->geometry().topLeft(), QPoint(0, 0));
            QCOMPARE(notice()->width(), view.width());

            // With the blocking file removed an explicit sync succeeds, and the notice hides at
            // once, before any event is processed.
            QVERIFY(QFile::remove(blocker));
            unsaved.sync();
            QVERIFY(!notice()->isVisible());
        }
    }

    void settingChangesReachTheWindowManager()
    {
        AppFixture f;
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        // The lookup handed to the view returns this manager, whose first DockWindow is the one
        // watched.
        AlwaysOnTopWindowManager manager(f.dock());
        SettingsSheet sheet;
        VantrelContentView view(
            sheet, [&manager] { return &manager; }, f.services());
        DockWindow *window = manager.dockWindows().first();

        CapturedOutput output;
        // With reveal on hover set, the dock is hidden once a second has been advanced.
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(true);
        f.scheduler.advance(1s);
        QVERIFY(!window->isVisible());
        Setting<bool>(Keys::customDock, f.defaults).setValue(false);
        // Turning the custom dock off and on again makes the window visible after the next second.
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        f.scheduler.advance(1s);
        QVERIFY(window->isVisible());
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(false);
        // Only the two reveal-on-hover changes are printed; the customDock toggles print nothing.
        QCOMPARE(output.lines(), QStringList({"Change only reveal on hover to: true",
                                              "Change only reveal on hover to: false"}));
    }

    void noObserversWhileOnboardingOrOnOlderSystems()
    {
        AppFixture f;
        SettingsSheet sheet;
        // Counts calls to the lookup; neither view may call it while it is not observing.
        int lookups = 0;
        VantrelContentView onboarding(
            sheet,
            [&lookups] {
                ++lookups;
                return nullptr;
            },
            f.services());
        // The view shows the main window and then the onboarding again, so any observers taken on
        // the way in must be dropped on the way back.
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        QCoreApplication::processEvents();
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(false);
        QCoreApplication::processEvents();
        CapturedOutput output;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(true);
        // Changes made during the onboarding neither looked up a manager nor printed anything.
        QCOMPARE(lookups, 0);
        QVERIFY(output.lines().isEmpty());

        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        QCoreApplication::processEvents();
        // A second view, built while setup is finished, on a system without custom dock support.
        PaneServices olderSystem = f.services();
        olderSystem.customDockSupported = false;
        VantrelContentView older(
            sheet,
            [&lookups] {
                ++lookups;
                return nullptr;
            },
            olderSystem);
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(false);
        QCOMPARE(lookups, 1); // the first view, now showing the main window
    }

    void settingsSheetOverTheOnboardingOnlyWhereSupported_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("shown");
        QTest::newRow("supported") << true << true;
        QTest::newRow("older systems") << false << false;
    }

    void settingsSheetOverTheOnboardingOnlyWhereSupported()
    {
        QFETCH(bool, supported);
        QFETCH(bool, shown);
        AppFixture f;
        f.customDockSupported = supported;
        SettingsSheet sheet;
        VantrelContentView view(sheet, {}, f.services());
        view.show();
        // Presenting the shared sheet while the onboarding is shown adds a form only where custom
        // docks are supported.
        sheet.setPresented(true);
        QCOMPARE(view.findChild<SettingsFormView *>() != nullptr, shown);
    }

    // The sidebar's "Settings" asks for the application's one sheet, and the
    // root presents it once.
    void sidebarSettingsPresentTheOneSheet()
    {
        MainWindowFixture f;
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        SettingsSheet sheet;
        VantrelContentView view(sheet, {}, f.services());
        view.show();
        auto *mainWindow = qobject_cast<ContentView *>(view.content());
        QVERIFY(showAndAwaitUpdateCheck(*mainWindow));
        mainWindow->sidebar()->showSidebarMenu();
        // The same sidebar action is sent twice: the first presents the sheet, and the second,
        // with the sheet already up, still leaves one form.
        mainWindow->sidebar()->handleSidebarMenuAction(8);
        QVERIFY(sheet.isPresented());
        mainWindow->sidebar()->handleSidebarMenuAction(8);
        QCOMPARE(view.findChildren<SettingsFormView *>().size(), 1);

        // Dismissing the form clears the sheet's presented state.
        view.findChild<SettingsFormView *>()->dismiss();
        QVERIFY(!sheet.isPresented());
        f.scheduler.advance(std::chrono::milliseconds(100));
    }

    // The menu's "Replay Onboarding" writes the key from inside the menu; the
    // main window goes on the next turn and comes back clean.
    void replayOnboarding()
    {
        MainWindowFixture f;
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        SettingsSheet sheet;
        VantrelContentView view(sheet, {}, f.services());
        view.show();
        QVERIFY(showAndAwaitUpdateCheck(*qobject_cast<ContentView *>(view.content())));
        qobject_cast<ContentView *>(view.content())->sidebar()->showSidebarMenu();
        // The click writes finishedSetup false at once, as checked next, but the view swaps only
        // when processEvents runs.
        QTest::mouseClick(dropdownRow(f.popover, 7), Qt::LeftButton);
        QVERIFY(!Setting<bool>(Keys::finishedSetup, f.defaults).value());
        QCoreApplication::processEvents();
        QVERIFY(qobject_cast<OnboardingView *>(view.content()));
        // After the advance, the dropdown the click came from is closed.
        f.scheduler.advance(std::chrono::milliseconds(100));
        QVERIFY(!f.popover.isPresented());

        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        QCoreApplication::processEvents();
        auto *again = qobject_cast<ContentView *>(view.content());
        // A new main window has been built, not the old one brought back.
        QVERIFY(again);
        QVERIFY(showAndAwaitUpdateCheck(*again));
        // The new window starts with no dropdown rows; opening its menu gives 9.
        QVERIFY(dropdownRows(f.popover).isEmpty());
        again->sidebar()->showSidebarMenu();
        QCOMPARE(dropdownRows(f.popover).size(), 9);
        again->sidebar()->handleSidebarMenuAction(-1);
        f.scheduler.advance(std::chrono::milliseconds(100));
    }
};

VANTREL_TEST(VantrelContentViewTest)
#include "VantrelContentViewTest.moc"
