#include "OnboardingFixture.h"

#include "items/SettingsKeys.h"
#include "kit/controls/FocusRing.h"
#include "kit/pages/KitAccessibility.h"
#include "onboarding/CinematicText.h"
#include "onboarding/NewsletterAlert.h"
#include "onboarding/OnboardingNavigationBar.h"
#include "support/AccessibleWalk.h"
#include "support/RingWalk.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QTest>

// The onboarding as a keyboard user and a screen-reader user meet it: Tab
// reaches and rings every control of every page (cards, option rows, the
// bar's buttons), Space works them, the reader names them and reads the
// titles.
class OnboardingAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KitAccessibility::install();
        FocusRing::install();
    }

    void everyPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("locked");
        QTest::newRow("welcome") << int(OnboardingFlow::Welcome) << "Custom" << false;
        QTest::newRow("dock choice") << int(OnboardingFlow::ChooseDock) << "Custom" << false;
        QTest::newRow("dock choice, custom dock locked") << int(OnboardingFlow::ChooseDock) << "Custom" << true;
        QTest::newRow("presets") << int(OnboardingFlow::Presets) << "Custom" << false;
        QTest::newRow("personalise, custom dock") << int(OnboardingFlow::Personalize) << "Custom" << false;
        QTest::newRow("personalise, native Dock") << int(OnboardingFlow::Personalize) << "Native" << false;
    }
    void everyPage()
    {
        QFETCH(int, page);
        QFETCH(QString, focus);
        QFETCH(bool, locked);
        ShownOnboarding o;
        Platform::setCustomDockSupported(!locked);
        Setting<QString>(Keys::appFocus).setValue(focus);
        o.goTo(page);
        const QStringList faults = RingWalk::keyboardAndReaderFaults(&o.view);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The titles are read as the texts they are; the bar's back button by what it does.
        QStringList titles;
        for (CinematicText *title : o.view.currentPage()->findChildren<CinematicText *>()) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(title);
            QCOMPARE(node->role(), QAccessible::StaticText);
            titles << node->text(QAccessible::Name);
        }
        QVERIFY(!titles.isEmpty());
        QVERIFY2(!titles.first().isEmpty() && !titles.first().contains(u'\n'), qPrintable(titles.first()));
        QCOMPARE(QAccessible::queryAccessibleInterface(o.view.navigationBar()->backButton())->text(QAccessible::Name),
            QStringLiteral("Back"));
    }

    // Each option row is reached by Tab and switched by Space, as a click
    // switches it, and reads as a check box that says whether it is on.
    void optionRowsWorkByKeyboard()
    {
        ShownOnboarding o;
        Setting<QString>(Keys::appFocus).setValue(QStringLiteral("Custom"));
        o.goTo(OnboardingFlow::Personalize);
        const QList<CustomOptionToggle *> rows = o.rows();
        QCOMPARE(rows.size(), 4);
        const QList<QWidget *> stops = TabWalk::cycle(&o.view);
        for (CustomOptionToggle *row : rows) {
            QVERIFY2(stops.contains(row), qPrintable(row->option().title));
            row->setFocus(Qt::TabFocusReason);
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(row);
            QCOMPARE(node->role(), QAccessible::CheckBox);
            QCOMPARE(node->text(QAccessible::Name), row->option().title);
            QCOMPARE(node->text(QAccessible::Description), row->option().description);
            const bool before = row->isOn();
            QCOMPARE(bool(node->state().checked), before);
            QTest::keyClick(row, Qt::Key_Space);
            o.settle();
            QVERIFY2(row->isOn() != before, qPrintable(row->option().title));
            QCOMPARE(bool(node->state().checked), !before);
        }
        QVERIFY(o.flow().launchAtLogin());
        QVERIFY(o.flow().disableNativeDock());
        QVERIFY(Setting<bool>(Keys::customDockRevealOnHover).value());
        // The newsletter's row asks for the address, which a keyboard gives or declines.
        NewsletterAlert *alert = o.page<PersonalizePage>()->newsletterAlert();
        QVERIFY(alert && alert->isVisible());
        alert->reject();
        QVERIFY(!o.flow().newsletter());
    }
};

VANTREL_TEST(OnboardingAccessibilityTest)
#include "OnboardingAccessibilityTest.moc"
