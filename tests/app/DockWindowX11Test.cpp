#include "AppFixture.h"
#include "ProgramUnderTest.h"
#include "dock/geometry/ReservedSpace.h"
#include "dock/window/DockWindow.h"
#include "dock/window/RevealStrip.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/PointerDevice.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/WindowList.h"
#include "platform/x11/X11Connection.h"
#include "support/LoopbackHttpServer.h"
#include "support/SessionBackends.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

#include <xcb/xtest.h>

#include <cstdlib>

using namespace std::chrono_literals;

namespace {

std::optional<ListedWindow> listedWindow(std::function<bool(const ListedWindow &)> matches)
{
    for (const ListedWindow &window : sessionBackends().windowList->onScreenWindows()) {
        if (matches(window))
            return window;
    }
    return std::nullopt;
}

// Moves the pointer as a device would, through XTEST, so the server reports raw motion.
void movePointer(int x, int y)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(x), int16_t(y), 0);
    // A round trip, so the move is done before the connection closes.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

std::optional<QRectF> boundsOf(const QWidget &window)
{
    const quint32 number = quint32(window.winId());
    const std::optional<ListedWindow> listed
        = listedWindow([number](const ListedWindow &entry) { return entry.number == number; });
    return listed ? listed->bounds : std::nullopt;
}

// A CARDINAL (or ATOM) list property of a window as the server holds it; empty when it is not set.
QList<uint32_t> cardinals(quint32 window, xcb_atom_t property, xcb_atom_t type = XCB_ATOM_CARDINAL)
{
    X11Connection *x11 = X11Connection::shared();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        x11->connection(), xcb_get_property(x11->connection(), 0, window, property, type, 0, 16), nullptr);
    QList<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        values = QList<uint32_t>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// What the window lacks of a dock as desktops' own docks are: of the dock
// type, on every desktop, above, out of taskbars and pagers, never given the
// focus, as its window manager keeps it. Empty when it lacks nothing.
QString notADesktopDock(quint32 window)
{
    xcb_ewmh_connection_t *ewmh = X11Connection::shared()->ewmh();
    const QList<uint32_t> states = cardinals(window, ewmh->_NET_WM_STATE, XCB_ATOM_ATOM);
    QStringList missing;
    if (cardinals(window, ewmh->_NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM) != QList<uint32_t>{ewmh->_NET_WM_WINDOW_TYPE_DOCK})
        missing << QStringLiteral("the dock type");
    if (cardinals(window, ewmh->_NET_WM_DESKTOP) != QList<uint32_t>{0xFFFFFFFF})
        missing << QStringLiteral("every desktop");
    // Sticky is for the window manager to keep or drop: on every desktop says it.
    const QList<std::pair<xcb_atom_t, const char *>> wanted{{ewmh->_NET_WM_STATE_ABOVE, "above"},
        {ewmh->_NET_WM_STATE_SKIP_TASKBAR, "no taskbar"}, {ewmh->_NET_WM_STATE_SKIP_PAGER, "no pager"}};
    for (const auto &[state, name] : wanted) {
        if (!states.contains(state))
            missing << QString::fromLatin1(name);
    }
    if (cardinals(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS).value(1, 1) != 0)
        missing << QStringLiteral("no focus");
    return missing.join(QStringLiteral(", "));
}

// The dock windows as the program makes them on this display: docks with struts and blur.
void useSessionWindows(DockEnvironment &dock)
{
    dock.floatingWindow = sessionBackends().floatingWindow.get();
    dock.blurBehind = sessionBackends().blurBehind.get();
}

} // namespace

// On a real X server with a window manager (Xvfb 1440 × 900 and openbox).
class DockWindowX11Test : public QObject {
    Q_OBJECT
private slots:
    void dockWindowTakesItsLaidOutFrame()
    {
        AppFixture f;
        QtScreens screens;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        DockEnvironment environment = f.dock();
        DockEnvironment dock{environment.defaults, environment.notifications, environment.scheduler, screens,
                             environment.pointer,  environment.events,        environment.windowList,
                             environment.accessibility,
                             [] { return DockContent{QList<DockItemKind>(5, DockItemKind::Application), 0}; }};
        useSessionWindows(dock);
        dock.viewServices = f.dockServices.services();
        AlwaysOnTopWindowManager manager(dock);
        QCOMPARE(manager.dockWindows().size(), 1);
        f.scheduler.advance(1s);

        const quint32 number = quint32(manager.dockWindows().first()->winId());
        std::optional<ListedWindow> listed;
        const bool laidOut = QTest::qWaitFor([&] {
            listed = listedWindow([number](const ListedWindow &window) { return window.number == number; });
            return listed && listed->bounds == QRectF(410, 810, 620, 65);
        }, 15000);
        QVERIFY2(laidOut, listed && listed->bounds ? qPrintable(QDebug::toString(*listed->bounds)) : "not listed");
        // Floating above normal windows, so the reserved-space pass leaves it alone.
        QVERIFY(listed->layer != 0);
        QTRY_COMPARE_WITH_TIMEOUT(notADesktopDock(number), QString(), 15000);
    }

    void aWindowReachingIntoTheStripIsShortened()
    {
        QWidget editor;
        editor.setGeometry(200, 500, 800, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const quint32 number = quint32(editor.winId());
        const auto listed = [number] {
            return listedWindow([number](const ListedWindow &window) { return window.number == number; });
        };
        QVERIFY(QTest::qWaitFor([&] { return listed() && listed()->bounds; }, 15000));
        const QRectF before = *listed()->bounds;

        // A bottom dock 115 points deep on the 1440 × 900 display; the test's own window counts as another's.
        ReservedSpace reserved(*sessionBackends().windowList, 0);
        reserved.pushWindowsOutOfReservedSpace({QRectF(0, 0, 1440, 900)}, 115.0, DockPosition());
        QVERIFY(QTest::qWaitFor([&] { return listed()->bounds->bottom() == 785.0; }, 15000));
        const QRectF after = *listed()->bounds;
        QCOMPARE(after.topLeft(), before.topLeft());
        QCOMPARE(after.width(), before.width());
    }

    void aHiddenDockRevealsAtTheEdge_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("y");
        QTest::newRow("at the edge: the bottom row") << 5.0 << 899;
        QTest::newRow("floating: the bottom row") << 25.0 << 899;
        QTest::newRow("floating: between the dock and the edge") << 25.0 << 880;
    }

    // Reveal on hover with the desktop's own pointer: the dock hides when the
    // pointer leaves it and comes back when the pointer reaches the screen's
    // bottom rows, told by XInput 2 raw motion alone.
    void aHiddenDockRevealsAtTheEdge()
    {
        QFETCH(double, offset);
        QFETCH(int, y);
        AppFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(true);
        Setting<double>(Keys::customDockOffset, f.defaults).setValue(offset);
        QtScreens screens;
        PointerDevice &pointer = *sessionBackends().pointer;
        GlobalEventMonitor events(pointer, f.programTime);
        DockEnvironment dock { f.defaults, f.notifications, f.programTime, screens, pointer, events, f.windowList,
            f.accessibility, [] {
                return DockContent { QList<DockItemKind>(5, DockItemKind::Application), 0 };
            } };
        useSessionWindows(dock);
        dock.viewServices = f.dockServices.services();
        AlwaysOnTopWindowManager manager(dock);
        QVERIFY(events.isWatching());
        DockWindow *window = manager.dockWindows().first();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        movePointer(720, 300);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 15000);
        movePointer(720, y);
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 15000);
    }

    void aHiddenDockRevealsFromItsStrip_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QPoint>("edge");
        QTest::newRow("bottom, floating") << "Bottom Center" << 25.0 << QPoint(720, 899);
        QTest::newRow("bottom, at the edge") << "Bottom Center" << 5.0 << QPoint(720, 899);
        QTest::newRow("right") << "Right" << 25.0 << QPoint(1439, 450);
    }

    // Where the X server hears the pointer only over the program's own
    // windows (Xwayland), a hidden dock leaves a clear strip along its edge:
    // the pointer resting on it reveals the dock with no XInput 2 event on
    // the root window (the pointer here is a fake that reports nothing).
    void aHiddenDockRevealsFromItsStrip()
    {
        QFETCH(QString, position);
        QFETCH(double, offset);
        QFETCH(QPoint, edge);
        movePointer(720, 300);
        AppFixture f;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockRevealOnHover, f.defaults).setValue(true);
        Setting<QString>(Keys::customDockPosition, f.defaults).setValue(position);
        Setting<double>(Keys::customDockOffset, f.defaults).setValue(offset);
        QtScreens screens;
        DockEnvironment dock { f.defaults, f.notifications, f.programTime, screens, f.pointer, f.events, f.windowList,
            f.accessibility, [] {
                return DockContent { QList<DockItemKind>(5, DockItemKind::Application), 0 };
            } };
        useSessionWindows(dock);
        dock.viewServices = f.dockServices.services();
        dock.revealStrips = true;
        AlwaysOnTopWindowManager manager(dock);
        DockWindow *window = manager.dockWindows().first();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->revealStrip());
        QVERIFY(!window->revealStrip()->isVisible());

        manager.hideDock();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 15000);
        QWidget *strip = window->revealStrip();
        QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible(), 15000);
        QVERIFY(QTest::qWaitForWindowExposed(strip));
        // Once laid out beside the dock.
        QTRY_VERIFY2_WITH_TIMEOUT(strip->geometry().contains(edge), qPrintable(QDebug::toString(strip->geometry())), 15000);
        QCOMPARE(std::min(strip->width(), strip->height()), 1);
        QTRY_COMPARE_WITH_TIMEOUT(notADesktopDock(quint32(strip->winId())), QString(), 15000);

        movePointer(edge.x(), edge.y());
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), 15000);
        movePointer(720, 300);
    }

    // With space reserved the dock window carries its strip as struts, so
    // the window manager keeps maximised windows above it, whether they were
    // maximised before or after; the struts follow the dock's position and
    // are gone while it is hidden.
    void reservedSpaceKeepsMaximisedWindowsAboveTheStrip()
    {
        QWidget before;
        before.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&before));
        QVERIFY(QTest::qWaitFor([&] { return boundsOf(before) && boundsOf(before)->bottom() > 885; }, 15000));

        AppFixture f;
        QtScreens screens;
        Setting<bool>(Keys::customDock, f.defaults).setValue(true);
        Setting<bool>(Keys::customDockReserveScreenSpace, f.defaults).setValue(true);
        DockEnvironment environment = f.dock();
        DockEnvironment dock { environment.defaults, environment.notifications, environment.scheduler, screens,
            environment.pointer, environment.events, *sessionBackends().windowList, environment.accessibility, [] {
                return DockContent{QList<DockItemKind>(5, DockItemKind::Application), 0};
            } };
        useSessionWindows(dock);
        dock.viewServices = f.dockServices.services();
        AlwaysOnTopWindowManager manager(dock);
        f.scheduler.advance(1s);
        DockWindow *window = manager.dockWindows().first();
        const quint32 number = quint32(window->winId());
        xcb_ewmh_connection_t *ewmh = X11Connection::shared()->ewmh();
        const auto strut = [&] { return cardinals(number, ewmh->_NET_WM_STRUT_PARTIAL); };

        // A bottom dock 115 points deep on the 1440 × 900 display.
        const QList<uint32_t> bottom { 0, 0, 0, 115, 0, 0, 0, 0, 0, 0, 0, 1439 };
        QVERIFY(QTest::qWaitFor([&] { return strut() == bottom; }, 15000));
        QCOMPARE(cardinals(number, ewmh->_NET_WM_STRUT), bottom.first(4));
        QVERIFY2(QTest::qWaitFor([&] { return boundsOf(before)->bottom() <= 785; }, 15000),
            qPrintable(QStringLiteral("bottom at %1").arg(boundsOf(before)->bottom())));

        QWidget after;
        after.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&after));
        QVERIFY(QTest::qWaitFor([&] { return boundsOf(after) && boundsOf(after)->width() > 1000; }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return boundsOf(after)->bottom() <= 785; }, 15000));

        Setting<QString>(Keys::customDockPosition, f.defaults).setValue(QStringLiteral("Left"));
        f.scheduler.advance(1s);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return strut() == QList<uint32_t> { 115, 0, 0, 0, 0, 899, 0, 0, 0, 0, 0, 0 };
            },
            15000));

        window->orderOut();
        QVERIFY(QTest::qWaitFor([&] { return strut().isEmpty(); }, 15000));
        window->orderIn();
        QVERIFY(QTest::qWaitFor([&] { return !strut().isEmpty(); }, 15000));

        Setting<bool>(Keys::customDockReserveScreenSpace, f.defaults).setValue(false);
        QVERIFY(QTest::qWaitFor([&] { return strut().isEmpty(); }, 15000));
    }

    void theProgramOpensItsDock()
    {
        // The main window's update check goes to a loopback port where nothing listens.
        const QByteArray service = "http://127.0.0.1:" + QByteArray::number(LoopbackHttpServer::unusedPort());
        ProgramUnderTest vantrel("FinishedSetup=true\nCustomDock=true\nWebServiceURL=" + service + "\n");
        QVERIFY(vantrel.start());

        // A horizontal dock at "Bottom Center", offset 25: 65 high, 25 above the bottom, centred.
        const qint64 pid = vantrel.processId();
        std::optional<ListedWindow> dock;
        const bool found = QTest::qWaitFor([&] {
            dock = listedWindow([pid](const ListedWindow &window) {
                return window.ownerProcessId == pid && window.bounds && window.bounds->height() == 65;
            });
            return dock && dock->bounds->width() != 500;
        }, 15000);
        QVERIFY(found);
        const QRectF bounds = *dock->bounds;
        QCOMPARE(bounds.y(), 810.0);
        QVERIFY(bounds.width() >= 320);
        QVERIFY(std::abs(bounds.x() - (1440 - bounds.width()) / 2) <= 1.0);
    }
};

VANTREL_TEST(DockWindowX11Test)
#include "DockWindowX11Test.moc"
