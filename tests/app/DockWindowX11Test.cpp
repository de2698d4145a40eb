#include "AppFixture.h"
#include "ProgramUnderTest.h"
#include "dock/geometry/ReservedSpace.h"
#include "dock/window/DockWindow.h"
#include "items/SettingsKeys.h"
#include "platform/Platform.h"
#include "platform/desktop/PointerDevice.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/WindowList.h"
#include "platform/x11/X11Connection.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

#include <xcb/xtest.h>

#include <cstdlib>

using namespace std::chrono_literals;

namespace {

std::optional<ListedWindow> listedWindow(std::function<bool(const ListedWindow &)> matches)
{
    for (const ListedWindow &window : Platform::windowList().onScreenWindows()) {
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

// A CARDINAL list property of a window as the server holds it; empty when it is not set.
QList<uint32_t> cardinals(quint32 window, xcb_atom_t property)
{
    X11Connection *x11 = X11Connection::shared();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        x11->connection(), xcb_get_property(x11->connection(), 0, window, property, XCB_ATOM_CARDINAL, 0, 16), nullptr);
    QList<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        values = QList<uint32_t>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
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
        Setting<bool>(Keys::customDock).setValue(true);
        DockEnvironment environment = f.dock();
        DockEnvironment dock{environment.defaults, environment.notifications, environment.scheduler, screens,
                             environment.pointer,  environment.events,        environment.windowList,
                             environment.accessibility,
                             [] { return DockContent{QList<DockItemKind>(5, DockItemKind::Application), 0}; }};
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
        ReservedSpace reserved(Platform::windowList(), 0);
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
        Setting<bool>(Keys::customDock).setValue(true);
        Setting<bool>(Keys::customDockRevealOnHover).setValue(true);
        Setting<double>(Keys::customDockOffset).setValue(offset);
        QtScreens screens;
        PointerDevice &pointer = Platform::pointerDevice();
        GlobalEventMonitor events(pointer, Platform::scheduler());
        const DockEnvironment dock{f.defaults,     Platform::notificationCenter(), Platform::scheduler(), screens,
                                   pointer,        events,                         f.windowList,          f.accessibility,
                                   [] { return DockContent{QList<DockItemKind>(5, DockItemKind::Application), 0}; }};
        AlwaysOnTopWindowManager manager(dock);
        QVERIFY(events.isWatching());
        DockWindow *window = manager.dockWindows().first();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        movePointer(720, 300);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 15000);
        movePointer(720, y);
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 15000);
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
        Setting<bool>(Keys::customDock).setValue(true);
        Setting<bool>(Keys::customDockReserveScreenSpace).setValue(true);
        DockEnvironment environment = f.dock();
        DockEnvironment dock { environment.defaults, environment.notifications, environment.scheduler, screens,
            environment.pointer, environment.events, Platform::windowList(), environment.accessibility, [] {
                return DockContent{QList<DockItemKind>(5, DockItemKind::Application), 0};
            } };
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

        Setting<QString>(Keys::customDockPosition).setValue(QStringLiteral("Left"));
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

        Setting<bool>(Keys::customDockReserveScreenSpace).setValue(false);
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
