/*
 * Qt Test cases for the main window's content view, each run on a fresh MainWindowFixture with
 * fake services and fake time. Every test writes the app focus setting before it builds
 * ContentView, because the pane (native or custom dock view) is checked right after construction.
 * Data-driven slots pair a `_data` function, which fills QTest columns, with a test that QFETCHes
 * them. Sidebar menu actions are driven either by integer id through handleSidebarMenuAction or by
 * keys sent to the fake popover. settlePopover then advances the fake scheduler, so a hiding
 * dropdown has finished before its presented state is read.
 */
#include "MainWindowFixture.h"
#include "MainWindowTestSupport.h"
#include "custom_settings/CustomDockView.h"
#include "kit/popovers/DropdownButton.h"
#include "kit/popovers/PopoverHost.h"
#include "main_window/BannerLayer.h"
#include "main_window/FeedbackFormView.h"
#include "main_window/Sidebar.h"
#include "main_window/SidebarTabButton.h"
#include "native/NativeDockView.h"
#include "native/Native_MainContent.h"
#include "support/TabWalk.h"
#include "support/TestRegistry.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Each call makes a new Setting handle over the same fixture defaults, so tests write through one
// handle and read the result back through another.
Setting<QString> appFocus(MainWindowFixture &f)
{
    return Setting<QString>(Keys::appFocus, f.defaults);
}

// Runs the 0.05 s end of a hiding dropdown.
void settlePopover(MainWindowFixture &f)
{
    // 100 ms on the fake scheduler is past the 0.05 s end, so the hide completes with no real
    // waiting.
    f.scheduler.advance(100ms);
}

} // namespace

// Each private slot is a Qt Test function, and a slot ending in _data feeds the slot of the same
// name without the suffix.
class ContentViewTest : public QObject {
    Q_OBJECT
private slots:
    // Only the exact string "Native" selects the native pane; lower-case "native", the empty
    // default and "Custom" all give the custom pane.
    void paneFollowsAppFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("native");
        QTest::newRow("Native") << "Native" << true;
        QTest::newRow("lower case") << "native" << false;
        QTest::newRow("empty, the default") << "" << false;
        QTest::newRow("Custom") << "Custom" << false;
    }

    // Tab walks the pane as it reads, top to bottom, and stops only where a
    // control can act: no scrolling area, nothing hidden or disabled.
    void tabFollowsReadingOrderInThePane()
    {
        MainWindowFixture f;
        // Custom focus is set before construction so that the custom pane is the one walked.
        appFocus(f).setValue(QStringLiteral("Custom"));
        ContentView view(f.services());
        view.resize(1100, 800);
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // The widgets visited by a full Tab cycle of the active window, in order; every check
        // below works on this list.
        const QList<QWidget *> visited = TabWalk::cycle(&view);
        // At least four stops must fall inside the pane, so the order check compares a real
        // sequence; isAncestorOf also counts nested controls.
        QVERIFY(std::count_if(visited.begin(), visited.end(), [&](QWidget *w) { return view.pane()->isAncestorOf(w); }) >= 4);
        // An empty string means the order holds; otherwise the text becomes the failure message.
        const QString fault = TabWalk::readingOrderFault(visited, view.pane());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (QWidget *widget : visited) {
            // The failure names the widget's class, so a bad stop can be identified.
            QVERIFY2(widget->isVisible() && widget->isEnabled() && !qobject_cast<QAbstractScrollArea *>(widget),
                widget->metaObject()->className());
        }
    }

    void paneFollowsAppFocus()
    {
        QFETCH(QString, focus);
        QFETCH(bool, native);
        MainWindowFixture f;
        // Written before ContentView exists, because the view picks its pane as it is built.
        appFocus(f).setValue(focus);
        ContentView view(f.services());
        // Both casts are checked, so exactly one pane type is present for each row.
        QCOMPARE(qobject_cast<NativeDockView *>(view.pane()) != nullptr, native);
        QCOMPARE(qobject_cast<CustomDockView *>(view.pane()) != nullptr, !native);
        // The minimum size is the same whichever pane is shown.
        QCOMPARE(view.minimumSize(), QSize(850, 600));
    }

    // Columns hold a menu id and the state expected after it: focus, both pane tabs, the opened
    // URL, the feedback sheet, settingsRequested emissions, finishedSetup and whether the menu is
    // still open.
    void menuActions_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<NativeTab>("nativeTab");
        QTest::addColumn<CustomTab>("customTab");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("feedback");
        QTest::addColumn<int>("settings");
        QTest::addColumn<bool>("finishedSetup");
        QTest::addColumn<bool>("menuOpen");

        const NativeTab magnification = NativeTab::magnification;
        const CustomTab presets = CustomTab::presets;
        // An empty string stands for "no URL opened", which menuActions turns into an empty
        // workspace log.
        const QString none;
        // With -1 the menu closes and every other value keeps its starting state.
        QTest::newRow("-1 closes") << -1 << "Custom" << magnification << presets << none << false << 0 << true << false;
        // Choosing the native dock resets the native tab from magnification to general, while the
        // custom tab stays on presets.
        QTest::newRow("0 native dock") << 0 << "Native" << NativeTab::general << presets << none << false << 0 << true
                                       << false;
        // Choosing the custom dock while it is already shown still resets its tab to general.
        QTest::newRow("1 custom dock again")
            << 1 << "Custom" << magnification << CustomTab::general << none << false << 0 << true << false;
        QTest::newRow("2 donation") << 2 << "Custom" << magnification << presets << "https://vantrel.app/donate"
                                    << false << 0 << true << false;
        QTest::newRow("3 developer") << 3 << "Custom" << magnification << presets << "https://vantrel.app/developer"
                                     << false << 0 << true << false;
        QTest::newRow("4 feedback") << 4 << "Custom" << magnification << presets << none << true << 0 << true << false;
        QTest::newRow("5 X") << 5 << "Custom" << magnification << presets << "https://vantrel.app/x" << false << 0
                             << true << false;
        QTest::newRow("6 community") << 6 << "Custom" << magnification << presets << "https://vantrel.app/community"
                                     << false << 0 << true << false;
        // Replaying onboarding turns finishedSetup back to false.
        QTest::newRow("7 replay onboarding")
            << 7 << "Custom" << magnification << presets << none << false << 0 << false << false;
        QTest::newRow("8 settings") << 8 << "Custom" << magnification << presets << none << false << 1 << true << false;
        // An id with no action changes nothing, and the menu stays open.
        QTest::newRow("9 ignored") << 9 << "Custom" << magnification << presets << none << false << 0 << true << true;
    }

    void menuActions()
    {
        QFETCH(int, id);
        QFETCH(QString, focus);
        QFETCH(NativeTab, nativeTab);
        QFETCH(CustomTab, customTab);
        QFETCH(QString, opened);
        QFETCH(bool, feedback);
        QFETCH(int, settings);
        QFETCH(bool, finishedSetup);
        QFETCH(bool, menuOpen);

        MainWindowFixture f;
        // finishedSetup starts true, so row 7 can show it turned false.
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        appFocus(f).setValue(QStringLiteral("Custom"));
        ContentView view(f.services());
        // Both tabs start away from general, so a reset by a dock choice is visible.
        view.setSelectedTab(NativeTab::magnification);
        view.setSelectedCustomTab(CustomTab::presets);
        // The spy is attached before the action, so it counts only emissions caused by handling
        // the id.
        QSignalSpy settingsRequests(&view, &ContentView::settingsRequested);
        view.sidebar()->showSidebarMenu();
        // The menu must be open first, so row 9 proves it stays open and the other rows prove it
        // closes.
        QVERIFY(f.popover.isPresented());

        view.sidebar()->handleSidebarMenuAction(id);
        // Settling first lets a closing menu finish before isPresented is compared.
        settlePopover(f);

        QCOMPARE(appFocus(f).value(), focus);
        QCOMPARE(view.selectedTab(), nativeTab);
        QCOMPARE(view.selectedCustomTab(), customTab);
        // An opened URL appears as a single "openUrl <url>" log entry; no URL means an empty log.
        QCOMPARE(f.workspace.log, opened.isEmpty() ? QStringList() : QStringList { "openUrl " + opened });
        QCOMPARE(view.isFeedbackSheetPresented(), feedback);
        // The sheet object exists only while the sheet is presented.
        QCOMPARE(view.feedbackSheet() != nullptr, feedback);
        QCOMPARE(settingsRequests.size(), settings);
        QCOMPARE(Setting<bool>(Keys::finishedSetup, f.defaults).value(), finishedSetup);
        QCOMPARE(f.popover.isPresented(), menuOpen);
        // When the native pane is shown, its inner content must agree with the view's selected
        // tab.
        if (auto *native = qobject_cast<NativeDockView *>(view.pane()))
            QCOMPARE(native->content()->selectedTab(), nativeTab);
        // The sidebar's dock type follows the focus that the action left behind.
        QCOMPARE(view.sidebar()->selectedDockType(), focus == "Native" ? DockType::nativeDock : DockType::customDock);
        // Dismisses the sheet that row 4 opened before the view and fixture are destroyed.
        view.setFeedbackSheetPresented(false);
    }

    // The menu opens on the current dock's row; Return on it chooses that dock again.
    void highlightFollowsTheDock_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("highlight");
        // Native focus highlights row 0; the empty focus gives the custom dock, so row 1.
        QTest::newRow("native") << "Native" << 0;
        QTest::newRow("custom") << "" << 1;
    }

    void highlightFollowsTheDock()
    {
        QFETCH(QString, focus);
        QFETCH(int, highlight);
        MainWindowFixture f;
        appFocus(f).setValue(focus);
        ContentView view(f.services());
        QVERIFY(showAndAwaitUpdateCheck(view));
        view.setSelectedTab(NativeTab::interactions);
        view.setSelectedCustomTab(CustomTab::contents);

        view.sidebar()->showSidebarMenu();
        // The initial highlight is the row of the dock currently shown.
        QCOMPARE(view.sidebar()->hoveredDropdownItem(), highlight);
        QVERIFY(dropdownRow(f.popover, highlight)->row().isSelected);
        // Return on the highlighted row chooses that dock again, which resets only that pane's
        // tab.
        pressInList(f.popover, Qt::Key_Return);
        settlePopover(f);
        QVERIFY(!f.popover.isPresented());
        // For the native row, the native tab goes from interactions to general and the custom tab
        // stays on contents; the custom row does the reverse.
        QCOMPARE(view.selectedTab(), highlight == 0 ? NativeTab::general : NativeTab::interactions);
        QCOMPARE(view.selectedCustomTab(), highlight == 1 ? CustomTab::general : CustomTab::contents);

        // Escape closes the menu and does nothing else.
        view.sidebar()->showSidebarMenu();
        pressInList(f.popover, Qt::Key_Escape);
        settlePopover(f);
        QVERIFY(!f.popover.isPresented());
        // After the Return, the empty focus reads "Custom", because choosing row 1 wrote it.
        QCOMPARE(appFocus(f).value(), highlight == 0 ? QStringLiteral("Native") : QStringLiteral("Custom"));
    }

    void withoutCustomDockSupport()
    {
        MainWindowFixture f;
        // Set before construction, so the menu is built without a usable custom row.
        f.customDockSupported = false;
        appFocus(f).setValue(QStringLiteral("Native"));
        ContentView view(f.services());
        QVERIFY(showAndAwaitUpdateCheck(view));
        view.sidebar()->showSidebarMenu();

        // Position 1 holds no row; the unavailable entry sits at -1 and can be neither chosen nor
        // selected.
        QVERIFY(!dropdownRow(f.popover, 1));
        DropdownItem *unavailable = dropdownRow(f.popover, -1);
        QVERIFY(unavailable);
        QCOMPARE(unavailable->row().title, QStringLiteral("Custom Dock (Requires macOS 15 or later)"));
        QVERIFY(unavailable->row().isDisabled);
        QVERIFY(!unavailable->row().isSelected);

        // Down reaches the empty position 1: Return there does nothing at all.
        pressInList(f.popover, Qt::Key_Down);
        // Down from row 0 still moves the highlight onto the empty position 1.
        QCOMPARE(view.sidebar()->hoveredDropdownItem(), 1);
        pressInList(f.popover, Qt::Key_Return);
        settlePopover(f);
        // The menu stays open because nothing was chosen.
        QVERIFY(f.popover.isPresented());
        QCOMPARE(appFocus(f).value(), QStringLiteral("Native"));

        // A click on the unavailable row chooses nothing.
        QTest::mouseClick(unavailable, Qt::LeftButton);
        settlePopover(f);
        QCOMPARE(appFocus(f).value(), QStringLiteral("Native"));
        pressInList(f.popover, Qt::Key_Escape);
        settlePopover(f);
        QVERIFY(!f.popover.isPresented());
    }

    void ctrlDigitSelectsATabOfThePaneShown_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<NativeTab>("nativeTab");
        QTest::addColumn<CustomTab>("customTab");
        // Ctrl+2 on the native pane selects magnification; the tab of the pane that is not shown
        // stays on general.
        QTest::newRow("native 2") << "Native" << int(Qt::Key_2) << NativeTab::magnification << CustomTab::general;
        // The native pane has four tabs, so Ctrl+5 finds no tab and the native tab stays general.
        QTest::newRow("native 5: no such tab")
            << "Native" << int(Qt::Key_5) << NativeTab::general << CustomTab::general;
        // Ctrl+6 reaches the sixth custom tab, community docks; Ctrl+5 gives presets.
        QTest::newRow("custom 6") << "Custom" << int(Qt::Key_6) << NativeTab::general << CustomTab::communityDocks;
        QTest::newRow("custom 5") << "Custom" << int(Qt::Key_5) << NativeTab::general << CustomTab::presets;
    }

    void ctrlDigitSelectsATabOfThePaneShown()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(NativeTab, nativeTab);
        QFETCH(CustomTab, customTab);
        MainWindowFixture f;
        appFocus(f).setValue(focus);
        ContentView view(f.services());
        QVERIFY(showAndAwaitUpdateCheck(view));
        // The banner is hidden and the window made active, so the shortcut goes to an active view
        // with no banner over it.
        view.hideBanner();
        QApplication::setActiveWindow(&view);
        QVERIFY(QTest::qWaitForWindowActive(&view));

        QTest::keyClick(&view, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(view.selectedTab(), nativeTab);
        QCOMPARE(view.selectedCustomTab(), customTab);
        const QList<SidebarTabButton *> rows = view.sidebar()->tabButtons();
        // The sidebar shows one row per tab of the pane shown: four native rows, six custom rows.
        QCOMPARE(rows.size(), focus == "Native" ? 4 : 6);
        // The expected selected row is the tab's index in its allCases list, so the rows must
        // follow that order.
        const int selected = focus == "Native" ? int(NativeTabs::allCases().indexOf(nativeTab))
                                               : int(CustomTabs::allCases().indexOf(customTab));
        // Exactly one row is selected, and it is that one.
        for (int position = 0; position < rows.size(); ++position)
            QCOMPARE(rows.at(position)->isSelected(), position == selected);
    }

    // Each pane keeps its own tab; switching docks shows the target pane on its first tab.
    void switchingDocksResetsTheTargetTab()
    {
        MainWindowFixture f;
        appFocus(f).setValue(QStringLiteral("Custom"));
        ContentView view(f.services());
        view.setSelectedTab(NativeTab::appearance);
        view.setSelectedCustomTab(CustomTab::presets);
        auto *custom = qobject_cast<CustomDockView *>(view.pane());
        QVERIFY(custom);
        QCOMPARE(custom->selectedTab(), CustomTab::presets);

        // Switching to the native dock shows the native pane on general, even though appearance
        // was selected earlier.
        view.sidebar()->handleSidebarMenuAction(0);
        auto *native = qobject_cast<NativeDockView *>(view.pane());
        QVERIFY(native);
        QCOMPARE(native->content()->selectedTab(), NativeTab::general);
        // The custom tab keeps presets while its pane is not shown.
        QCOMPARE(view.selectedCustomTab(), CustomTab::presets);
        // The sidebar now lists the four native tabs.
        QCOMPARE(view.sidebar()->tabButtons().size(), 4);

        // Switching back resets the custom pane from presets to general.
        view.sidebar()->handleSidebarMenuAction(1);
        custom = qobject_cast<CustomDockView *>(view.pane());
        QVERIFY(custom);
        QCOMPARE(custom->selectedTab(), CustomTab::general);
        settlePopover(f);
    }

    // While a dropdown is open over the banner, a click beside it closes the
    // banner only; once the banner is gone, the next one closes the dropdown.
    void dropdownAboveTheBanner()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        view.resize(900, 650);
        QVERIFY(showAndAwaitUpdateCheck(view));
        // A menu bar message must be showing, so the banner lies under the dropdown.
        QVERIFY(view.showMenuBarMessage());
        view.sidebar()->showSidebarMenu();
        QVERIFY(view.popoverHost()->isVisible());
        const QRect box = view.popoverHost()->boxGeometry();
        // The host's mask covers the menu box, so clicks on the box reach the host.
        QVERIFY(view.popoverHost()->mask().contains(box.center()));

        // 100 px right of the box, at its vertical centre, outside the box.
        const QPoint beside(box.right() + 100, box.center().y());
        // While the banner shows, the banner is the widget at that point, not the popover host.
        QCOMPARE(view.childAt(beside), view.banner());
        QTest::mouseClick(view.banner(), Qt::LeftButton, {}, beside);
        // The first click removes the banner only; the dropdown stays presented.
        QVERIFY(!view.showMenuBarMessage());
        QVERIFY(f.popover.isPresented());

        // With the banner gone, the host is the widget at that same point, so the next click there
        // closes the dropdown.
        QCOMPARE(view.childAt(beside), view.popoverHost());
        QTest::mouseClick(view.popoverHost(), Qt::LeftButton, {}, beside);
        settlePopover(f);
        QVERIFY(!f.popover.isPresented());
    }

    // The menu's box is centred on a 260 × 400 box 44 below the button's top edge.
    void menuOpensBelowTheButton()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        view.resize(1000, 700);
        view.sidebar()->showSidebarMenu();
        const QRect button(
            view.sidebar()->dockTypeButton()->mapTo(&view, QPoint()), view.sidebar()->dockTypeButton()->size());
        const QRect box = view.popoverHost()->boxGeometry();
        // With a 260 × 400 box, the centre x is the button's left edge + 130 and the centre y is
        // its top edge + 44 + 200; a 1 px tolerance allows for rounding.
        QCOMPARE(box.width(), 260);
        QVERIFY(std::abs(box.center().x() - (button.left() + 130)) <= 1);
        QVERIFY(std::abs(box.center().y() - (button.top() + 44 + 200)) <= 1);
        // Closes the menu and lets it finish before the view is destroyed.
        view.sidebar()->handleSidebarMenuAction(-1);
        settlePopover(f);
    }

    void footerShowsTheVersion()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        QStringList texts;
        // Every QLabel under the sidebar is collected, so the footer texts are found wherever they
        // sit.
        for (const QLabel *label : view.sidebar()->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("Vantrel")));
        // With the fixture, the version label reads "vUnknown".
        QVERIFY(texts.contains(QStringLiteral("vUnknown")));
    }
};

VANTREL_TEST(ContentViewTest)
#include "ContentViewTest.moc"
