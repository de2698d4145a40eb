/*
 * Checks, on a display of two separate X screens, that the always-on-top window manager makes one
 * dock window per screen, standing at the bottom of its own screen and reserving that screen's
 * bottom edge. The helpers ask the X server directly rather than Qt: placementOf finds a window's
 * root and frame in root coordinates, rootOfScreen walks the connection setup's screen list, and
 * strutOf reads _NET_WM_STRUT_PARTIAL. The test builds a DockEnvironment from fakes and session
 * backends, lets the manager create its docks, then compares what the server holds with each
 * screen's size as Qt reports it.
 */
#include "dock/DockWindowServices.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "dock/window/DockWindow.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Screens.h"
#include "platform/system/NotificationCenter.h"
#include "platform/time/Scheduler.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbReply.h"
#include "support/FakeAccessibility.h"
#include "support/FakePointerDevice.h"
#include "support/FakeWindowList.h"
#include "support/SessionBackends.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

constexpr int screensTimeoutMs = 20'000;

// Where a window is on the X server: its screen's root and its frame there.
struct Placement {
    xcb_window_t root = XCB_WINDOW_NONE;
    QRect frame;
};

Placement placementOf(const QWidget &window)
{
    xcb_connection_t *c = X11Connection::shared()->connection();
    const auto id = xcb_window_t(window.winId());
    // The geometry's own x and y are relative to the parent, which a window manager may have
    // replaced with its frame, so only its size and root are used here.
    const XcbReply<xcb_get_geometry_reply_t> geometry = xcbReply(c, xcb_get_geometry(c, id), &xcb_get_geometry_reply);
    // A failed reply gives a Placement with no root and a null frame, which fails every comparison
    // the test makes.
    if (!geometry)
        return {};
    const XcbReply<xcb_translate_coordinates_reply_t> origin
        = xcbReply(c, xcb_translate_coordinates(c, id, geometry->root, 0, 0), &xcb_translate_coordinates_reply);
    if (!origin)
        return {};
    return {geometry->root, QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)};
}

// The root window of the display's X screen `number`.
xcb_window_t rootOfScreen(int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(X11Connection::shared()->connection()));
    // Each step moves to the next screen; for number 1 it steps once to the second. Past the last
    // screen rem reaches 0 and the result is no window.
    for (int i = 0; i < number && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

QList<uint32_t> strutOf(const QWidget &window)
{
    xcb_connection_t *c = X11Connection::shared()->connection();
    const xcb_atom_t strut = X11Connection::shared()->ewmh()->_NET_WM_STRUT_PARTIAL;
    const XcbReply<xcb_get_property_reply_t> reply = xcbReply(
        c, xcb_get_property(c, 0, xcb_window_t(window.winId()), strut, XCB_ATOM_CARDINAL, 0, 12), &xcb_get_property_reply);
    // A window without the property yields an empty list, which never equals the expected strut.
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so 48 bytes give the 12 values.
    return QList<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

} // namespace

// On a display of two X screens (tools/with-two-screens.sh), each its own
// desktop with its own coordinates from 0, 0 and its own window manager.
class DockScreensX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!X11Connection::shared())
            QSKIP("no X display");
        const QList<QScreen *> screens = QGuiApplication::screens();
        // A single virtual sibling means each QScreen is its own X screen with its own root, not
        // one output of a shared root.
        if (screens.size() != 2 || screens.first()->virtualSiblings().size() != 1)
            QSKIP("needs two X screens: run it under tools/with-two-screens.sh");
    }

    // One dock on each screen, at the bottom of its own screen, each
    // reserving its own screen's bottom edge.
    void eachScreenHasItsOwnDock()
    {
        TemporaryDefaults defaults;
        Setting<bool>(Keys::customDock, defaults).setValue(true);
        Setting<bool>(Keys::customDockReserveScreenSpace, defaults).setValue(true);
        QtScheduler scheduler;
        NotificationCenter notifications;
        QtScreens screens;
        FakePointerDevice pointer;
        GlobalEventMonitor events(pointer, scheduler);
        FakeWindowList windowList;
        FakeAccessibility accessibility;
        DockEnvironment environment{defaults, notifications, scheduler, screens, pointer, events, windowList,
                                    accessibility,
                                    [] { return DockContent{QList<DockItemKind>(5, DockItemKind::Application), 0}; }};
        environment.floatingWindow = sessionBackends().floatingWindow.get();
        FakeWorkspace workspace;
        DockWindowServices dockServices(defaults, scheduler, workspace);
        environment.viewServices = dockServices.services();
        AlwaysOnTopWindowManager manager(environment);
        // One dock window for each of the two screens.
        QCOMPARE(manager.dockWindows().size(), 2);

        const QList<QScreen *> xScreens = QGuiApplication::screens();
        QSet<xcb_window_t> roots;
        for (DockWindow *window : manager.dockWindows()) {
            QVERIFY(QTest::qWaitForWindowExposed(window, screensTimeoutMs));
            // Qt's order of screens is taken as the X screen number when the root is compared
            // below.
            const qsizetype number = xScreens.indexOf(window->screen());
            QVERIFY(number >= 0);
            QCOMPARE(window->screen(), QtScreens::screenNamed(window->displayName()));
            const QSize size = window->screen()->size();
            // A bottom dock 115 points deep, 65 high and 25 above its screen's bottom edge.
            const QList<uint32_t> strut{0, 0, 0, 115, 0, 0, 0, 0, 0, 0, 0, uint32_t(size.width() - 1)};
            QTRY_COMPARE_WITH_TIMEOUT(strutOf(*window), strut, screensTimeoutMs);
            // QRect::bottom is the last row, so on a screen 1080 high the frame ends at row 1054,
            // leaving rows 1055 to 1079, 25 rows, below it.
            QTRY_COMPARE_WITH_TIMEOUT(placementOf(*window).frame.bottom(), size.height() - 26, screensTimeoutMs);
            const Placement placement = placementOf(*window);
            QCOMPARE(placement.root, rootOfScreen(int(number)));
            QCOMPARE(placement.frame.height(), 65);
            // Strictly inside means the dock touches neither side edge of its screen.
            QVERIFY(placement.frame.left() > 0 && placement.frame.right() < size.width() - 1);
            roots.insert(placement.root);
        }
        // Two distinct roots show the docks stand on different X screens rather than both on one.
        QCOMPARE(roots.size(), 2);
    }
};

VANTREL_TEST(DockScreensX11Test)
#include "DockScreensX11Test.moc"
