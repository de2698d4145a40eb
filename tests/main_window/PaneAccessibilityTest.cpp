#include "MainWindowFixture.h"
#include "MainWindowTestSupport.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/KitAccessibility.h"
#include "main_window/ContentView.h"
#include "main_window/FeedbackFormView.h"
#include "main_window/SettingsFormView.h"
#include "support/Rendering.h"
#include "support/RingWalk.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <variant>

namespace {

using Tab = std::variant<NativeTab, CustomTab>;

// Opens every section of the page, so that each row is on screen.
void openEverySection(QWidget *window)
{
    for (CollapsibleSection *section : window->findChildren<CollapsibleSection *>()) {
        if (!section->isExpanded())
            static_cast<QAbstractButton *>(section->header())->click();
    }
    Rendering::settleAnimations(window);
    QCoreApplication::processEvents();
}

} // namespace

Q_DECLARE_METATYPE(Tab)

// The main window as a keyboard user and a screen-reader user meet it: on
// every page of both panes, and in its sheets, Tab reaches every control that
// acts and rings it, and the reader names every control.
class PaneAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KitAccessibility::install();
        FocusRing::install();
    }

    void everyPage_data()
    {
        QTest::addColumn<Tab>("tab");
        for (const NativeTab tab : NativeTabs::allCases())
            QTest::newRow(qPrintable(QStringLiteral("native ") + NativeTabs::rawValue(tab))) << Tab(tab);
        for (const CustomTab tab :
            { CustomTab::general, CustomTab::appearance, CustomTab::interactions, CustomTab::presets })
            QTest::newRow(qPrintable(QStringLiteral("custom ") + CustomTabs::rawValue(tab))) << Tab(tab);
    }
    void everyPage()
    {
        QFETCH(Tab, tab);
        MainWindowFixture f;
        Setting<QString>(Keys::appFocus, f.defaults)
            .setValue(std::holds_alternative<NativeTab>(tab) ? QStringLiteral("Native") : QStringLiteral("Custom"));
        ContentView view(f.services());
        view.resize(1100, 800);
        QVERIFY(showAndAwaitUpdateCheck(view));
        view.hideBanner();
        if (const NativeTab *native = std::get_if<NativeTab>(&tab))
            view.setSelectedTab(*native);
        else
            view.setSelectedCustomTab(std::get<CustomTab>(tab));
        openEverySection(&view);
        const QStringList found = RingWalk::keyboardAndReaderFaults(&view);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void settingsSheet()
    {
        MainWindowFixture f;
        QWidget presenter;
        presenter.resize(900, 650);
        presenter.show();
        auto *sheet = new SettingsFormView(f.services(), &presenter);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name), QStringLiteral("Settings"));
        const QStringList found = RingWalk::keyboardAndReaderFaults(sheet);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void feedbackSheet()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        view.resize(1100, 800);
        QVERIFY(showAndAwaitUpdateCheck(view));
        view.setFeedbackSheetPresented(true);
        FeedbackFormView *sheet = view.feedbackSheet();
        QVERIFY(sheet);
        const QStringList found = RingWalk::keyboardAndReaderFaults(sheet);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

VANTREL_TEST(PaneAccessibilityTest)
#include "PaneAccessibilityTest.moc"
