#include "platform/x11/X11PointerDevice.h"

#include "platform/ScreenCoordinates.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11ModifierKeys.h"

#include <QGuiApplication>

X11PointerDevice::X11PointerDevice(X11Connection &connection)
    : m_connection(connection)
{
}

PointerState X11PointerDevice::state() const
{
    const auto pointer = m_connection.queryPointer();
    if (!pointer)
        return {};
    // The server counts device pixels; the dock counts Qt's logical points.
    const double scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QPointF qtPoint(pointer->root_x / scale, pointer->root_y / scale);
    return PointerState{ScreenCoordinates::fromQt(qtPoint, 1.0 / scale), modifierFlagsFromX11Mask(pointer->mask),
                        (pointer->mask & XCB_BUTTON_MASK_1) != 0};
}
