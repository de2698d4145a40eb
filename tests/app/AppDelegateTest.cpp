/*
 * Tests the application shell on the fakes of AppFixture: the status item appears and disappears
 * with the menu bar setting, its menu entries and their order, and the tray icon's contrast on
 * light and dark panels. It also checks that menu actions reach the workspace, the activation
 * policy chosen for each kind of window, and that a closed main window demotes the app after a
 * delay. Timers only run when the fake scheduler is advanced, so each test steps time explicitly.
 */
#include "app/AppDelegate.h"
#include "AppFixture.h"
#include "app/StatusItem.h"
#include "dock/window/DockWindow.h"
#include "items/SettingsKeys.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QTest>

using namespace std::chrono_literals;
using Policy = ActivationPolicy::Policy;

class AppDelegateTest : public QObject {
    Q_OBJECT
private slots:
    void statusItemFollowsHideInMenuBar()
    {
        AppFixture f;
        Setting<bool>(Keys::hideInMenuBar, f.defaults).setValue(true);
        AppDelegate delegate(f.dock(), f.policy, f.workspace, f.themes);
        delegate.applicationDidFinishLaunching();
        QVERIFY(!delegate.statusItem());

        Setting<bool>(Keys::hideInMenuBar, f.defaults).setValue(false);
        StatusItem *item = delegate.statusItem();
        QVERIFY(item);
        // Changing an unrelated setting must keep the same status item rather than rebuild it,
        // which the pointer comparison checks.
        Setting<double>(Keys::customDockIconSize, f.defaults).setValue(64.0);
        QCOMPARE(delegate.statusItem(), item);

        Setting<bool>(Keys::hideInMenuBar, f.defaults).setValue(true);
        QVERIFY(!delegate.statusItem());
    }

    void statusMenuHasItsEntriesInOrder()
    {
        QApplication::setApplicationVersion(QStringLiteral("2.4"));
        // Five empty callbacks, so that building the menu reaches no part of the app.
        StatusItem item({[] {}, [] {}, [] {}, [] {}, [] {}});
        // The titles as the menu shows them: literally, no letter taken as a shortcut.
        QStringList titles;
        for (const QAction *action : item.menu()->actions()) {
            QVERIFY(QKeySequence::mnemonic(action->text()).isEmpty());
            // Separators are kept as "-" so that list positions match action indices; index 6 is
            // the version line checked below.
            titles.append(action->isSeparator() ? QStringLiteral("-") : action->iconText());
        }
        QCOMPARE(titles, QStringList({"Open Vantrel", "-", "Feedback & Support", "Reddit Community",
                                      "Follow Us on X", "-", "Version 2.4", "Quit Vantrel"}));
        // The version line only gives information, so it cannot be clicked.
        QVERIFY(!item.menu()->actions().at(6)->isEnabled());

        QApplication::setApplicationVersion(QString());
        // With no version set, the fallback text is placed inside the usual "Version …" wording.
        QCOMPARE(StatusItem::versionLine(), QStringLiteral("Version Unknown Version"));
    }

    // The tray icon stands out from a light panel and from a dark one.
    void trayIconShowsOnLightAndDarkPanels_data()
    {
        QTest::addColumn<QColor>("panel");
        QTest::newRow("light") << QColor(0xf0, 0xf0, 0xf0);
        QTest::newRow("dark") << QColor(0x24, 0x24, 0x24);
    }

    void trayIconShowsOnLightAndDarkPanels()
    {
        QFETCH(QColor, panel);
        QImage image(22, 22, QImage::Format_ARGB32);
        image.fill(panel);
        {
            QPainter painter(&image);
            StatusItem::icon().paint(&painter, image.rect());
        }
        int contrasting = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                contrasting += std::abs(qGray(image.pixel(x, y)) - qGray(panel.rgb())) > 100;
        }
        QVERIFY2(contrasting >= 40, qPrintable(QString::number(contrasting)));
    }

    void menuEntriesReachTheDelegate()
    {
        AppFixture f;
        AppDelegate delegate(f.dock(), f.policy, f.workspace, f.themes);
        int opened = 0;
        delegate.setOpenAppWindow([&opened] { ++opened; });
        delegate.applicationDidFinishLaunching();
        const QList<QAction *> actions = delegate.statusItem()->menu()->actions();
        // Indices 2 to 4 are the three link entries in the order checked above; each one logs a
        // single request with the fake workspace.
        actions.at(2)->trigger();
        actions.at(3)->trigger();
        actions.at(4)->trigger();
        QCOMPARE(f.workspace.log.size(), 3);
        QVERIFY(f.workspace.log.at(0).startsWith(QStringLiteral("openUrl https://")));

        // "Open Vantrel" with no window open opens the main window.
        actions.at(0)->trigger();
        QCOMPARE(opened, 1);
    }

    void activationPolicy_data()
    {
        QTest::addColumn<Qt::WindowFlags>("flags");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<Policy>("policy");
        // Only a visible plain window makes the app Regular; a hidden window, a tool, a tooltip or
        // an always-on-top window each leave it an Accessory.
        QTest::newRow("a shown main window") << Qt::WindowFlags(Qt::Window) << true << Policy::Regular;
        QTest::newRow("a closed main window") << Qt::WindowFlags(Qt::Window) << false << Policy::Accessory;
        QTest::newRow("a floating dock window")
            << Qt::WindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) << true
            << Policy::Accessory;
        QTest::newRow("a label overlay") << Qt::WindowFlags(Qt::ToolTip) << true << Policy::Accessory;
        QTest::newRow("an always-on-top window")
            << Qt::WindowFlags(Qt::Window | Qt::WindowStaysOnTopHint) << true << Policy::Accessory;
    }

    void activationPolicy()
    {
        QFETCH(Qt::WindowFlags, flags);
        QFETCH(bool, shown);
        QFETCH(Policy, policy);
        QWidget window(nullptr, flags);
        window.setVisible(shown);
        QCOMPARE(AppDelegate::activationPolicyFor({&window}), policy);
    }

    void closingTheMainWindowMakesAnAccessoryATenthLater()
    {
        AppFixture f;
        AppDelegate delegate(f.dock(), f.policy, f.workspace, f.themes);
        QWidget mainWindow;
        mainWindow.show();
        delegate.applicationDidFinishLaunching();
        // A main window that is shown at launch makes the app Regular right away.
        QCOMPARE(f.policy.policy(), Policy::Regular);

        mainWindow.close();
        // The demotion waits 100 ms of fake time: at 99 ms the app is still Regular, and one more
        // millisecond switches it.
        f.scheduler.advance(99ms);
        QCOMPARE(f.policy.policy(), Policy::Regular);
        f.scheduler.advance(1ms);
        QCOMPARE(f.policy.policy(), Policy::Accessory);
    }

    void displayChangesRebuildTheDockWindows()
    {
        AppFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        AppDelegate delegate(f.dock(), f.policy, f.workspace, f.themes);
        // Before launch there is no window manager, so this call must do nothing and must not
        // crash.
        delegate.handleDisplayChanges(); // before launch: nothing to rebuild
        delegate.applicationDidFinishLaunching();
        QVERIFY(delegate.windowManager());
        QCOMPARE(delegate.windowManager()->dockWindows().size(), 1);

        f.screens.list.append({QStringLiteral("two"), QRectF(1440, 0, 1920, 1080)});
        f.screens.changed();
        // The rebuild is only scheduled when screens change, so advancing by zero runs it; the new
        // display's window comes last.
        f.scheduler.advance(0ms);
        QCOMPARE(delegate.windowManager()->dockWindows().size(), 2);
        QCOMPARE(delegate.windowManager()->dockWindows().last()->displayName(), QStringLiteral("two"));
    }
};

VANTREL_TEST(AppDelegateTest)
#include "AppDelegateTest.moc"
