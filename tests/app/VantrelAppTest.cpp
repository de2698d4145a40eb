/*
 * Exercises the application object and its root window, built from an AppFixture or
 * MainWindowFixture that supplies settings, a scheduler and the shared popover. The tests cover
 * the application menu's entries and Ctrl+Q, and that launch shows a dock window before the single
 * main window. They check that the app URL raises, restores or rebuilds the main window, and that
 * closing frees the window with its sheets and popover and, after a scheduled second, its cached
 * pixmaps and font files. Where a LoopbackHttpServer is set up it answers that no update is due,
 * and each window's answer is awaited before the test goes on.
 */
#include "app/VantrelApp.h"
#include "AppFixture.h"
#include "app/RootWindow.h"
#include "app/SettingsSheet.h"
#include "dock/window/DockWindow.h"
#include "items/SettingsKeys.h"
#include "kit/popovers/PopoverState.h"
#include "main_window/ContentView.h"
#include "main_window/FeedbackFormView.h"
#include "main_window/MainWindowFixture.h"
#include "main_window/MainWindowTestSupport.h"
#include "main_window/SettingsFormView.h"
#include "main_window/Sidebar.h"
#include "native/NativeDockView.h"
#include "support/MappedFiles.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QMenuBar>
#include <QPixmapCache>
#include <QSet>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// What is left open on the main window when it is closed; each value drives one round of the
// closing test.
enum class OpenAtClose { Nothing, Dropdown, SettingsSheet, FeedbackSheet };

// Searches only the first menu of the root window's menu bar and matches the entry's text exactly,
// without its shortcut; returns nullptr when nothing matches.
QAction *menuAction(RootWindow *window, const QString &text)
{
    for (QAction *action : window->menuBar()->actions().first()->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Each main window asks for updates as it opens; the answer is awaited so
// that it is not printed during another test.
bool answered(RootWindow *window)
{
    // Looks up the window's ContentView and passes it on; the result is whatever
    // showAndAwaitUpdateCheck reports for it.
    return showAndAwaitUpdateCheck(*window->findChild<ContentView *>());
}

// The program's windows, a main window's menus and sheets left out.
QSet<QWidget *> windowsBesides(const RootWindow *window)
{
    QSet<QWidget *> windows;
    // Walks each top-level widget's parent chain, and one that reaches the given window belongs to
    // it and is skipped. Given nullptr the walk always ends at null, so every top-level widget is
    // kept, which is how a test lists all windows.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const QWidget *ancestor = widget;
        while (ancestor && ancestor != window)
            ancestor = ancestor->parentWidget();
        if (!ancestor)
            windows.insert(widget);
    }
    return windows;
}

// Font files mapped into the process: each font engine keeps its file mapped.
qsizetype mappedFontFiles()
{
    const QSet<QByteArray> files = mappedFiles();
    // mappedFiles gives a set, so a file mapped twice counts once; matching is by extension only,
    // so a drop in the count means some font files were unmapped.
    return std::count_if(files.cbegin(), files.cend(), [](const QByteArray &file) {
        return file.endsWith(".ttf") || file.endsWith(".otf") || file.endsWith(".ttc") || file.endsWith(".pfb");
    });
}

// The program's windows in the order they are shown: a dock window, or the main window.
class ShowOrder : public QObject {
public:
    // Filled by eventFilter in the order the Show events arrive.
    QStringList windows;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Show events of top-level widgets count; the filter always returns false, so every
        // event still reaches its target and watching changes nothing.
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        // A window that is neither a DockWindow nor a RootWindow adds nothing to the list.
        if (qobject_cast<DockWindow *>(watched))
            windows.append(QStringLiteral("dock"));
        else if (qobject_cast<RootWindow *>(watched))
            windows.append(QStringLiteral("main"));
        return false;
    }
};

} // namespace

class VantrelAppTest : public QObject {
    Q_OBJECT
private slots:
    void applicationMenuHasNoQuit()
    {
        AppFixture f;
        SettingsSheet sheet;
        RootWindow window(sheet, {}, f.services());
        // Off because the window lives on the stack: closing must only hide it, not schedule its
        // deletion.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        const QList<QAction *> actions = window.menuBar()->actions().first()->menu()->actions();
        QStringList entries;
        for (const QAction *action : actions)
            entries.append(action->isSeparator() ? QStringLiteral("-")
                                                 : action->text() + QLatin1Char(' ') + action->shortcut().toString());
        QCOMPARE(entries, QStringList({"About Vantrel ", "-", "Settings... Ctrl+,", "Close Window Ctrl+Q"}));

        // Index 2 is "Settings..." in the list just compared; it presents the shared sheet, which
        // is dismissed again before the next step.
        actions.at(2)->trigger();
        QVERIFY(sheet.isPresented());
        sheet.setPresented(false);

        // Ctrl+Q closes the window it is pressed in; the program keeps running.
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Index 3 is "Close Window"; it only hides the window here because deletion on close is
        // off.
        actions.at(3)->trigger();
        QVERIFY(!window.isVisible());
    }

    // Start-up puts the dock on screen first; the main window follows.
    void theDockShowsBeforeTheMainWindow()
    {
        AppFixture f;
        LoopbackHttpServer service;
        // Any update check gets a NoUpdate reply from the local server, so it finishes without
        // reaching a real service.
        service.setReply(200, R"({"message":"NoUpdate"})");
        MainWindowFixture::useServiceAt(f.defaults, service.port());
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        ShowOrder order;
        // Installed on the application so every widget's Show event during launch passes through
        // it; it is removed before answered, so shows made while the update check is awaited are
        // not recorded.
        qApp->installEventFilter(&order);
        VantrelApp app(f.dock(), f.services(), f.themes, f.policy, f.workspace);
        app.launch();
        qApp->removeEventFilter(&order);
        QVERIFY(answered(app.window()));
        // The main window is last and appears once: it is shown a single time, and only after the
        // dock.
        QCOMPARE(order.windows.last(), QStringLiteral("main"));
        QCOMPARE(order.windows.count(QStringLiteral("main")), 1);
        QCOMPARE(order.windows.first(), QStringLiteral("dock"));
    }

    void theAppUrlRaisesOrOpensTheMainWindow()
    {
        AppFixture f;
        LoopbackHttpServer service;
        service.setReply(200, R"({"message":"NoUpdate"})");
        MainWindowFixture::useServiceAt(f.defaults, service.port());
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        VantrelApp app(f.dock(), f.services(), f.themes, f.policy, f.workspace);
        app.launch();
        // A QPointer, so the window's destruction shows up as the pointer turning null.
        QPointer<RootWindow> first = app.window();
        QVERIFY(first && first->isVisible());
        QVERIFY(answered(first));

        app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
        // With a window already open, the URL brings back that same window rather than building a
        // new one.
        QCOMPARE(app.window(), first.data());

        first->close();
        // Closing deletes the window on a later turn of the event loop; QTRY_VERIFY spins the loop
        // until the pointer reads null.
        QTRY_VERIFY(!first);
        // A URL with another host opens no window.
        app.handleUrl(QUrl(QStringLiteral("vantrel://elsewhere")));
        QVERIFY(!app.window());
        app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
        QVERIFY(app.window() && app.window()->isVisible());
        QVERIFY(answered(app.window()));

        // A minimised window comes back.
        app.window()->showMinimized();
        app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
        QVERIFY(!app.window()->isMinimized());
        QVERIFY(app.window()->isVisible());
    }

    // Closed with a sheet or a list open, reopened by turns through the app's
    // URL and the dock's path: each time one window, built afresh from the
    // stored settings, with nothing of the last one left over.
    void closingDiscardsTheWindowAndReopeningStartsAfresh()
    {
        AppFixture f;
        LoopbackHttpServer service;
        service.setReply(200, R"({"message":"NoUpdate"})");
        MainWindowFixture::useServiceAt(f.defaults, service.port());
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        // Stored before launch, so every rebuilt window must read it back and show the
        // NativeDockView pane.
        Setting<QString>(Keys::appFocus, f.defaults).setValue(QStringLiteral("Native"));
        VantrelApp app(f.dock(), f.services(), f.themes, f.policy, f.workspace);
        app.launch();
        QVERIFY(answered(app.window()));
        // The windows outside the main window's tree; after each close and reopen this set must
        // match, so nothing is left over or added.
        const QSet<QWidget *> others = windowsBesides(app.window());
        const QPixmap cached(4, 4);

        const OpenAtClose rounds[]
            = { OpenAtClose::Nothing, OpenAtClose::Dropdown, OpenAtClose::SettingsSheet, OpenAtClose::FeedbackSheet };
        for (const OpenAtClose openAtClose : rounds) {
            QPointer<RootWindow> closing = app.window();
            QPointer<ContentView> content = closing->findChild<ContentView *>();
            // The window is made active first, so the menu, sheet or dropdown opens on it.
            QApplication::setActiveWindow(closing);
            QVERIFY(QTest::qWaitForWindowActive(closing));
            switch (openAtClose) {
            case OpenAtClose::Nothing:
                break;
            case OpenAtClose::Dropdown:
                content->sidebar()->showSidebarMenu();
                QVERIFY(f.popover.isPresented());
                break;
            case OpenAtClose::SettingsSheet:
                menuAction(closing, QStringLiteral("Settings..."))->trigger();
                QVERIFY(closing->findChild<SettingsFormView *>());
                break;
            case OpenAtClose::FeedbackSheet:
                content->setFeedbackSheetPresented(true);
                QVERIFY(closing->findChild<FeedbackFormView *>());
                break;
            }
            // Put in the cache while the window is open; the entry must be gone a second after the
            // close.
            QPixmapCache::insert(QStringLiteral("drawn for the window"), cached);
            // Counted with the window open, to compare against once its fonts are released.
            const qsizetype fontsWithWindow = mappedFontFiles();

            closing->close();
            QTRY_VERIFY(!closing);
            QVERIFY(!content);
            // The dropdown went with the window: the shared popover is neither shown nor holding
            // any content.
            QVERIFY(!f.popover.isPresented());
            QVERIFY(!f.popover.content());
            // Pointers only: the window and what went with it are gone.
            QVERIFY(windowsBesides(nullptr) == others);
            // What the window drew, and the fonts it drew with, are let go a moment after it has gone.
            f.scheduler.advance(1s);
            QPixmap found;
            QVERIFY(!QPixmapCache::find(QStringLiteral("drawn for the window"), &found));
            QVERIFY(mappedFontFiles() < fontsWithWindow);

            // The rounds alternate the way back: after the dropdown and the feedback sheet the
            // window is reopened through openAppWindow, the dock's path, and otherwise through the
            // app URL.
            if (openAtClose == OpenAtClose::Dropdown || openAtClose == OpenAtClose::FeedbackSheet)
                openAppWindow();
            else
                app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
            QVERIFY(windowsBesides(app.window()) == others);
            QVERIFY(app.window()->isVisible());
            QVERIFY(answered(app.window()));
            // This pane follows from the stored appFocus of Native, which shows the window was
            // built from settings.
            QVERIFY(qobject_cast<NativeDockView *>(app.window()->findChild<ContentView *>()->pane()));
            // No sheet carries over from the closed window.
            QVERIFY(!app.window()->findChild<SettingsFormView *>());
            QVERIFY(!app.window()->findChild<FeedbackFormView *>());
            QVERIFY(!f.popover.isPresented());
            // Closing with a sheet open leaves the stored settings as they were.
            QCOMPARE(Setting<bool>(Keys::finishedSetup, f.defaults).value(), true);
            QCOMPARE(Setting<QString>(Keys::appFocus, f.defaults).value(), QStringLiteral("Native"));
        }

        // A window reopened before the moment passes keeps what it draws with.
        QPixmapCache::insert(QStringLiteral("drawn for the window"), cached);
        QPointer<RootWindow> closing = app.window();
        closing->close();
        QTRY_VERIFY(!closing);
        // Reopened at once, before the scheduled second has passed.
        app.handleUrl(QUrl(QStringLiteral("Vantrel://App")));
        QVERIFY(answered(app.window()));
        f.scheduler.advance(1s);
        QPixmap found;
        // The entry survives because a window was open again when the second ran out.
        QVERIFY(QPixmapCache::find(QStringLiteral("drawn for the window"), &found));
    }

    // Ctrl+, has one owner, the menu's "Settings...": pressed in the main window it opens one sheet.
    void ctrlCommaOpensTheSettingsSheet()
    {
        // MainWindowFixture instead of AppFixture: only the root window and its sheet are built,
        // with no VantrelApp.
        MainWindowFixture f;
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(true);
        SettingsSheet sheet;
        RootWindow window(sheet, {}, f.services());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *mainWindow = window.findChild<ContentView *>();
        QVERIFY(showAndAwaitUpdateCheck(*mainWindow));
        mainWindow->hideBanner();

        // Sent to the window itself so the shortcut reaches the menu action; exactly one form
        // shows that no other widget answered it as well.
        QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(sheet.isPresented());
        QCOMPARE(window.findChildren<SettingsFormView *>().size(), 1);
    }
};

VANTREL_TEST(VantrelAppTest)
#include "VantrelAppTest.moc"
