#include "platform/x11/X11PointerDevice.h"

#include "platform/ScreenCoordinates.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11ModifierKeys.h"

#include <QGuiApplication>

#include <cstdlib>

X11PointerDevice::X11PointerDevice(X11Connection &connection)
    : m_connection(connection)
{
}

PointerState X11PointerDevice::state() const
{
    xcb_connection_t *connection = m_connection.connection();
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, m_connection.root()), nullptr);
    if (!reply)
        return {};
    // The server counts device pixels; the dock counts Qt's logical points.
    const double scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QPointF qtPoint(reply->root_x / scale, reply->root_y / scale);
    PointerState state{ScreenCoordinates::fromQt(qtPoint, 1.0 / scale), modifierFlagsFromX11Mask(reply->mask),
                       (reply->mask & XCB_BUTTON_MASK_1) != 0};
    std::free(reply);
    return state;
}
