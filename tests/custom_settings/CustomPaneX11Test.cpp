/*
 * Runs against a live X server: choosing the Windows preset must bring up a single visible dock
 * window spanning the 1440-pixel screen along its bottom edge and painted in the preset's colour,
 * and switching the General tab's enable toggle off must remove it again. DockOnFakes wires the
 * dock manager to the fixture's defaults, notifications and scheduler, so each wait loop advances
 * the fake scheduler by hand while real time passes. The colour is read back from the screen, so
 * the check covers what the compositor actually shows.
 */
#include "DockOnFakes.h"
#include "PageFixture.h"

#include "custom_settings/CustomDockView.h"
#include "custom_settings/Custom_MainContent.h"
#include "custom_settings/Custom_Presets.h"
#include "custom_settings/PresetCard.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "dock/window/DockWindow.h"
#include "items/SettingsKeys.h"
#include "kit/controls/ToggleSwitch.h"
#include "native/DockSettings.h"
#include "platform/desktop/Screens.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QScreen>

using namespace std::chrono_literals;

// On a real X server with a window manager and a compositor (Xvfb 1440 × 900).
class CustomPaneX11Test : public QObject {
    Q_OBJECT
private slots:
    void aPresetShowsTheDockAndSwitchingItOffRemovesIt()
    {
        PageFixture fixture;
        QtScreens screens;
        DockOnFakes fakes(fixture.defaults, fixture.notifications, fixture.scheduler, screens);
        AlwaysOnTopWindowManager &manager = fakes.manager;
        QVERIFY(manager.dockWindows().isEmpty());

        DockSettings settings(fixture.shell);
        CustomDockView view(settings, fixture.services(), CustomTab::presets);
        view.setGeometry(100, 100, 900, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *presets = static_cast<Custom_Presets *>(view.content()->page());
        // The second card is expected to be the Windows preset; the title check fails early if the
        // card order changes.
        PresetCard *windows = presets->cards().at(1);
        QCOMPARE(windows->preset().title, QStringLiteral("Windows"));
        QTest::mouseClick(windows, Qt::LeftButton, {}, windows->rect().center());

        // A full-width taskbar along the bottom edge, opaque #121212.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Each poll advances the fake scheduler by a second so scheduled dock work can
                // run; the real-time wait is capped at 15 seconds.
                fixture.scheduler.advance(1s);
                return manager.dockWindows().size() == 1 && manager.dockWindows().first()->isVisible();
            },
            15000));
        DockWindow *dock = manager.dockWindows().first();
        QVERIFY(QTest::qWaitForWindowExposed(dock));
        QVERIFY(QTest::qWaitFor(
            [&] {
                fixture.scheduler.advance(1s);
                // A bottom of 899 is the last row of the 900-high screen, since QRect::bottom is
                // top plus height minus one.
                return dock->geometry().width() == 1440 && dock->geometry().bottom() == 899;
            },
            15000));
        QColor middle;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QRect frame = dock->geometry();
                         // Samples a single screen pixel 40 to the left of the dock's centre; red
                         // and blue must each be within 3 of 0x12, and the last colour seen is
                         // printed on failure.
                         const QImage shot = QGuiApplication::primaryScreen()
                                                 ->grabWindow(0, frame.center().x() - 40, frame.center().y(), 1, 1)
                                                 .toImage();
                         middle = shot.pixelColor(0, 0);
                         return std::abs(middle.red() - 0x12) <= 3 && std::abs(middle.blue() - 0x12) <= 3;
                     },
                     15000),
            qPrintable(middle.name()));

        view.setSelectedTab(CustomTab::general);
        // Flushes posted events and background work so the General page shows current values
        // before the toggle is read.
        QCoreApplication::sendPostedEvents();
        finishBackgroundWork();
        auto *enable = control<ToggleSwitch>(view.content()->page(), "Enable Custom Dock");
        QVERIFY(enable->isChecked());
        // Clicks 10 pixels in from the switch's right end, at half its height.
        QTest::mouseClick(enable, Qt::LeftButton, {}, QPoint(enable->width() - 10, enable->height() / 2));
        QVERIFY(QTest::qWaitFor([&] { return manager.dockWindows().isEmpty(); }, 15000));
        // The customDock key must now hold false; the fallback of true makes a missing key fail
        // the check.
        QVERIFY(!fixture.defaults.boolValue(Keys::customDock.key(), true));
    }
};

VANTREL_TEST(CustomPaneX11Test)
#include "CustomPaneX11Test.moc"
