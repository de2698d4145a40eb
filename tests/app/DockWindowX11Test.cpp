#include "platform/Platform.h"
#include "AppFixture.h"
#include "ProgramUnderTest.h"
#include "dock/DockWindow.h"
#include "dock/ReservedSpace.h"
#include "items/SettingsKeys.h"
#include "platform/PointerDevice.h"
#include "platform/Screens.h"
#include "platform/WindowList.h"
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
                             [] { return DockContent{QList<bool>(5, false), 0, 0}; }};
        AlwaysOnTopWindowManager manager(dock);
        QCOMPARE(manager.dockWindows().size(), 1);
        f.scheduler.advance(1s);

        const quint32 number = quint32(manager.dockWindows().first()->winId());
        std::optional<ListedWindow> listed;
        QVERIFY(QTest::qWaitFor([&] {
            listed = listedWindow([number](const ListedWindow &window) { return window.number == number; });
            return listed && listed->bounds == QRectF(410, 810, 620, 65);
        }, 5000));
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
        QVERIFY(QTest::qWaitFor([&] { return listed() && listed()->bounds; }, 5000));
        const QRectF before = *listed()->bounds;

        // A bottom dock 115 points deep on the 1440 × 900 display; the test's own window counts as another's.
        ReservedSpace reserved(Platform::windowList(), 0);
        reserved.pushWindowsOutOfReservedSpace({QRectF(0, 0, 1440, 900)}, 115.0, QStringLiteral("Bottom Center"));
        QVERIFY(QTest::qWaitFor([&] { return listed()->bounds->bottom() == 785.0; }, 5000));
        const QRectF after = *listed()->bounds;
        QCOMPARE(after.topLeft(), before.topLeft());
        QCOMPARE(after.width(), before.width());
    }

    // Reveal on hover with the desktop's own pointer: the dock hides when the
    // pointer leaves it and comes back when the pointer reaches the screen's
    // bottom row, told by XInput 2 raw motion alone.
    void aHiddenDockRevealsAtTheEdge()
    {
        AppFixture f;
        Setting<bool>(Keys::customDock).setValue(true);
        Setting<bool>(Keys::customDockRevealOnHover).setValue(true);
        Setting<double>(Keys::customDockOffset).setValue(5);
        QtScreens screens;
        PointerDevice &pointer = Platform::pointerDevice();
        GlobalEventMonitor events(pointer, Platform::scheduler());
        const DockEnvironment dock{f.defaults,     Platform::notificationCenter(), Platform::scheduler(), screens,
                                   pointer,        events,                         f.windowList,          f.accessibility,
                                   [] { return DockContent{QList<bool>(5, false), 0, 0}; }};
        AlwaysOnTopWindowManager manager(dock);
        QVERIFY(events.isWatching());
        DockWindow *window = manager.dockWindows().first();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        movePointer(720, 300);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 5000);
        movePointer(720, 899);
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 5000);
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
