#include "platform/x11/X11FloatingWindow.h"

#include "platform/x11/X11Connection.h"

#include <cstdlib>
#include <string>

namespace {

void sendToRoot(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const uint32_t (&data)[5])
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (int i = 0; i < 5; ++i)
        event.data.data32[i] = data[i];
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
}

} // namespace

namespace X11FloatingWindow {

void placeOnEveryDesktop(xcb_connection_t *connection, X11Connection &atoms, quint32 window)
{
    xcb_ewmh_connection_t *ewmh = atoms.ewmh();
    const xcb_window_t root = atoms.root();
    constexpr uint32_t allDesktops = 0xFFFFFFFF;
    constexpr uint32_t add = 1;
    constexpr uint32_t sourceOther = 2;
    sendToRoot(connection, root, window, ewmh->_NET_WM_DESKTOP, {allDesktops, sourceOther, 0, 0, 0});
    sendToRoot(connection, root, window, ewmh->_NET_WM_STATE,
               {add, ewmh->_NET_WM_STATE_STICKY, ewmh->_NET_WM_STATE_ABOVE, sourceOther, 0});
    sendToRoot(connection, root, window, ewmh->_NET_WM_STATE,
               {add, ewmh->_NET_WM_STATE_SKIP_TASKBAR, ewmh->_NET_WM_STATE_SKIP_PAGER, sourceOther, 0});
    xcb_flush(connection);
}

bool compositing(X11Connection &connection)
{
    xcb_connection_t *c = connection.connection();
    const std::string name = "_NET_WM_CM_S" + std::to_string(connection.screenNumber());
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.c_str()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    if (!owner)
        return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

} // namespace X11FloatingWindow
