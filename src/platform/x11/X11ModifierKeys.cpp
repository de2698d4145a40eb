#include "platform/x11/X11ModifierKeys.h"

#include "platform/x11/X11Connection.h"

#include <cstdlib>

quint64 modifierFlagsFromX11Mask(uint16_t mask)
{
    quint64 flags = 0;
    if (mask & XCB_MOD_MASK_SHIFT)
        flags |= ModifierFlag::Shift;
    if (mask & XCB_MOD_MASK_LOCK)
        flags |= ModifierFlag::CapsLock;
    if (mask & XCB_MOD_MASK_CONTROL)
        flags |= ModifierFlag::Control;
    if (mask & XCB_MOD_MASK_1)
        flags |= ModifierFlag::Option;
    if (mask & XCB_MOD_MASK_4)
        flags |= ModifierFlag::Command;
    return flags;
}

X11ModifierKeys::X11ModifierKeys(X11Connection &connection)
    : m_connection(connection)
{
}

quint64 X11ModifierKeys::currentFlags() const
{
    xcb_connection_t *connection = m_connection.connection();
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, m_connection.root()), nullptr);
    m_connection.dispatchQueuedEvents();
    if (!reply)
        return 0;
    const quint64 flags = modifierFlagsFromX11Mask(reply->mask);
    std::free(reply);
    return flags;
}
