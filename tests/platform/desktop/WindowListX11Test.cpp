#include "platform/desktop/WindowList.h"
#include "platform/x11/XcbReply.h"
#include "support/SessionBackends.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

std::optional<QRectF> boundsOf(const WindowList &list, quint32 number)
{
    for (const ListedWindow &window : list.onScreenWindows()) {
        if (window.number == number)
            return window.bounds;
    }
    return std::nullopt;
}

} // namespace

// On a real X server with a reparenting window manager (Xvfb and openbox).
class WindowListX11Test : public QObject {
    Q_OBJECT
private slots:
    // A window manager that grows a window resizes the client first and
    // moves its frame after; when the list reads the client between the
    // two, only a move of the frame itself tells it where the window went.
    void aFrameMovedAloneIsFollowed()
    {
        WindowList *list = sessionBackends().windowList.get();
        QWidget window;
        window.setGeometry(200, 300, 320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const quint32 number = quint32(window.winId());
        QVERIFY(QTest::qWaitFor([&] { return boundsOf(*list, number).has_value(); }, 15000));
        const QRectF before = *boundsOf(*list, number);

        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, number), nullptr));
        QVERIFY(tree && tree->parent != tree->root);
        // Moved as only the window manager can: not redirected to it as a request.
        const uint32_t overrideRedirect = 1;
        xcb_change_window_attributes(connection, tree->parent, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        const uint32_t position[] = {uint32_t(before.x() + 90), uint32_t(before.y() + 40)};
        xcb_configure_window(connection, tree->parent, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        xcb_disconnect(connection);

        const QRectF moved = before.translated(90, 40);
        QVERIFY2(QTest::qWaitFor([&] { return boundsOf(*list, number) == moved; }, 15000),
            qPrintable(
                QStringLiteral("listed at %1,%2").arg(boundsOf(*list, number)->x()).arg(boundsOf(*list, number)->y())));
    }
};

VANTREL_TEST(WindowListX11Test)
#include "WindowListX11Test.moc"
