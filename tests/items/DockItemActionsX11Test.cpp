/*
 * Drives a live X11 session: a test client opens a window for an application with no desktop
 * entry, and the dock's open action must bring that window back. The workspace, defaults, icon
 * cache, included-apps manager and fake modifier keys are built in that order, because each later
 * one takes the earlier ones, and together they form the services the action reads. Every check
 * polls with a timeout, since the window manager applies hiding, mapping, stacking and focus
 * asynchronously.
 */
#include "items/AppIconCache.h"
#include "items/DockItemActions.h"
#include "items/IncludedAppsManager.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Workspace.h"
#include "platform/xdg/DesktopEntries.h"
#include "support/FakeModifierKeys.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"
#include "support/X11Stacking.h"
#include "support/X11TestClient.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace X11Stacking;

namespace {

// Ten seconds per wait, long enough for a slow window manager to answer each request.
constexpr int windowTimeoutMs = 10'000;

} // namespace

class DockItemActionsX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Without an X connection every test here would fail for lack of a display, so the whole
        // case is skipped.
        if (!X11Connection::shared())
            QSKIP("no X display");
    }

    // A click on the dock item of a running application without a desktop
    // entry brings its window back: restored when iconified, raised above a
    // window that covers it, and focused.
    void aPlainApplicationIsActivatedFromItsDockItem()
    {
        X11Workspace workspace(&clientList(), DesktopEntries(QStringList()));
        TemporaryDefaults defaults;
        AppIconCache icons(workspace);
        QTemporaryDir home;
        IncludedAppsManager included(defaults, workspace, icons, home.path());
        FakeModifierKeys modifiers;
        const DockItemServices services{workspace, included, modifiers, {}};
        const AppInfo item{QStringLiteral("PlainClock"), {}, {}, {}};

        X11TestClient client("plainclock", "PlainClock");
        // Wait until exactly one window carries the item's name, so the later value(0) reads the
        // client's window.
        QTRY_COMPARE_WITH_TIMEOUT(named(workspace, item.name).size(), 1, windowTimeoutMs);
        // Iconify it first, so the first open has to restore the window and not only focus it.
        QVERIFY(workspace.hide(named(workspace, item.name).constFirst()));
        QTRY_VERIFY_WITH_TIMEOUT(named(workspace, item.name).value(0).hidden, windowTimeoutMs);

        openDockItem(item, services);
        QTRY_VERIFY_WITH_TIMEOUT(!named(workspace, item.name).value(0).hidden, windowTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(clientList().activeWindow(), client.window(), windowTimeoutMs);

        // A second window placed over the client; the wait below makes sure it really stacks above
        // before the dock item is opened again.
        QWidget cover;
        cover.setGeometry(50, 50, 600, 400);
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        // Cast to an X window id so its stacking index compares with the client's.
        const auto coverWindow = xcb_window_t(cover.winId());
        QTRY_VERIFY_WITH_TIMEOUT(stackingIndex(coverWindow) > stackingIndex(client.window()), windowTimeoutMs);
        openDockItem(item, services);
        QTRY_VERIFY_WITH_TIMEOUT(stackingIndex(client.window()) > stackingIndex(coverWindow), windowTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(clientList().activeWindow(), client.window(), windowTimeoutMs);
    }
};

VANTREL_TEST(DockItemActionsX11Test)
#include "DockItemActionsX11Test.moc"
