#include "platform/x11/X11FloatingWindow.h"

#include "platform/x11/X11Connection.h"

#include <algorithm>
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

std::optional<Strut> strutFor(ReservedStrip::Edge edge, const QRect &area, const QSize &root,
                              const QList<QRect> &displays)
{
    enum {
        Left,
        Right,
        Top,
        Bottom,
        LeftStartY,
        LeftEndY,
        RightStartY,
        RightEndY,
        TopStartX,
        TopEndX,
        BottomStartX,
        BottomEndX
    };
    const auto cardinal = [](int value) { return uint32_t(std::max(value, 0)); };
    // What the window manager keeps free: from the root's edge to the strip's far side.
    QRect reach = area;
    Strut strut {};
    switch (edge) {
    case ReservedStrip::Edge::Top:
        reach.setTop(0);
        strut[Top] = cardinal(area.bottom() + 1);
        strut[TopStartX] = cardinal(area.left());
        strut[TopEndX] = cardinal(area.right());
        break;
    case ReservedStrip::Edge::Bottom:
        reach.setBottom(root.height() - 1);
        strut[Bottom] = cardinal(root.height() - area.top());
        strut[BottomStartX] = cardinal(area.left());
        strut[BottomEndX] = cardinal(area.right());
        break;
    case ReservedStrip::Edge::Left:
        reach.setLeft(0);
        strut[Left] = cardinal(area.right() + 1);
        strut[LeftStartY] = cardinal(area.top());
        strut[LeftEndY] = cardinal(area.bottom());
        break;
    case ReservedStrip::Edge::Right:
        reach.setRight(root.width() - 1);
        strut[Right] = cardinal(root.width() - area.left());
        strut[RightStartY] = cardinal(area.top());
        strut[RightEndY] = cardinal(area.bottom());
        break;
    }
    const auto ownDisplay = [&area](const QRect &display) { return display.intersects(area); };
    const auto overOther = [&](const QRect &display) { return !ownDisplay(display) && display.intersects(reach); };
    if (std::any_of(displays.begin(), displays.end(), overOther))
        return std::nullopt;
    return strut;
}

void setStrut(xcb_connection_t *connection, X11Connection &atoms, quint32 window, const std::optional<Strut> &strut)
{
    xcb_ewmh_connection_t *ewmh = atoms.ewmh();
    if (strut) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, ewmh->_NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL,
            32, 12, strut->data());
        xcb_change_property(
            connection, XCB_PROP_MODE_REPLACE, window, ewmh->_NET_WM_STRUT, XCB_ATOM_CARDINAL, 32, 4, strut->data());
    } else {
        xcb_delete_property(connection, window, ewmh->_NET_WM_STRUT_PARTIAL);
        xcb_delete_property(connection, window, ewmh->_NET_WM_STRUT);
    }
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
