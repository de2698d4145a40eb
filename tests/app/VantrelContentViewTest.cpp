#include "AppFixture.h"
#include "app/ContentView.h"
#include "onboarding/OnboardingView.h"
#include "app/SettingsSheet.h"
#include "app/VantrelContentView.h"
#include "dock/DockWindow.h"
#include "items/SettingsKeys.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QTest>

using namespace std::chrono_literals;

class VantrelContentViewTest : public QObject {
    Q_OBJECT
private slots:
    void onboardingUntilSetupHasFinished_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QSize>("onboardingMinimum");
        QTest::addColumn<QSize>("onboardingMaximum");
        QTest::addColumn<QSize>("mainMinimum");
        QTest::newRow("custom dock supported")
            << true << QSize(900, 650) << QSize(900, 650) << QSize(900, 650);
        QTest::newRow("older systems") << false << QSize(0, 0) << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                                       << QSize(0, 0);
    }

    void onboardingUntilSetupHasFinished()
    {
        QFETCH(bool, supported);
        QFETCH(QSize, onboardingMinimum);
        QFETCH(QSize, onboardingMaximum);
        QFETCH(QSize, mainMinimum);

        AppFixture f;
        SettingsSheet sheet;
        VantrelContentView view(sheet, {}, supported);
        QVERIFY(qobject_cast<OnboardingView *>(view.content()));
        QCOMPARE(view.content()->minimumSize(), onboardingMinimum);
        QCOMPARE(view.content()->maximumSize(), onboardingMaximum);

        Setting<bool>(Keys::finishedSetup).setValue(true);
        QVERIFY(qobject_cast<ContentView *>(view.content()));
        QCOMPARE(view.content()->minimumSize(), mainMinimum);
    }

    void settingChangesReachTheWindowManager()
    {
        AppFixture f;
        Setting<bool>(Keys::finishedSetup).setValue(true);
        Setting<bool>(Keys::customDock).setValue(true);
        AlwaysOnTopWindowManager manager(f.dock());
        SettingsSheet sheet;
        VantrelContentView view(sheet, [&manager] { return &manager; }, true);
        DockWindow *window = manager.dockWindows().first();

        CapturedOutput output;
        Setting<bool>(Keys::customDockRevealOnHover).setValue(true);
        f.scheduler.advance(1s);
        QVERIFY(!window->isVisible());
        Setting<bool>(Keys::customDock).setValue(false);
        Setting<bool>(Keys::customDock).setValue(true);
        f.scheduler.advance(1s);
        QVERIFY(window->isVisible());
        Setting<bool>(Keys::customDockRevealOnHover).setValue(false);
        QCOMPARE(output.lines(), QStringList({"Change only reveal on hover to: true",
                                              "Change only reveal on hover to: false"}));
    }

    void noObserversWhileOnboardingOrOnOlderSystems()
    {
        AppFixture f;
        SettingsSheet sheet;
        int lookups = 0;
        VantrelContentView onboarding(sheet, [&lookups] { ++lookups; return nullptr; }, true);
        Setting<bool>(Keys::finishedSetup).setValue(true);
        Setting<bool>(Keys::finishedSetup).setValue(false);
        CapturedOutput output;
        Setting<bool>(Keys::customDock).setValue(true);
        Setting<bool>(Keys::customDockRevealOnHover).setValue(true);
        QCOMPARE(lookups, 0);
        QVERIFY(output.lines().isEmpty());

        Setting<bool>(Keys::finishedSetup).setValue(true);
        VantrelContentView older(sheet, [&lookups] { ++lookups; return nullptr; }, false);
        Setting<bool>(Keys::customDockRevealOnHover).setValue(false);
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
        SettingsSheet sheet;
        VantrelContentView view(sheet, {}, supported);
        view.show();
        sheet.setPresented(true);
        QCOMPARE(view.findChild<QDialog *>() != nullptr, shown);
    }
};

VANTREL_TEST(VantrelContentViewTest)
#include "VantrelContentViewTest.moc"
