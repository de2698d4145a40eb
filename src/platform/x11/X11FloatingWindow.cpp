/*
 * Marks the program's floating windows as EWMH docks and reserves screen edges for them. It writes
 * on Qt's own connection, using EWMH atoms taken from the program's connection; atoms are
 * server-wide. makeDock() writes the type, states and desktop as properties before the window is
 * mapped. placeOnEveryDesktop() asks the window manager for the same through client messages once
 * the window is shown. reserveStrip() converts the strip to device pixels of the window's X screen
 * and hands it to strutFor(). That either returns a _NET_WM_STRUT_PARTIAL or refuses when the
 * strip would cover another display.
 */
#include "platform/x11/X11FloatingWindow.h"

#include "platform/desktop/ScreenCoordinates.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Root.h"
#include "platform/x11/XcbReply.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>

namespace {

xcb_connection_t *qtConnection()
{
    // Null when there is no application or the platform is not X11.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The root window of the X screen the window is on: each screen of a display has its own.
xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const XcbReply<xcb_get_geometry_reply_t> geometry =
        xcbReply(connection, xcb_get_geometry(connection, window), &xcb_get_geometry_reply);
    return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
}

void sendToRoot(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const uint32_t (&data)[5])
{
    // An EWMH client message: format 32 carries five 32-bit values about `window`. It is sent to
    // the root with both substructure masks, the selection the window manager listens on, and
    // propagate set to 0.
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

X11FloatingWindow::X11FloatingWindow(X11Connection &atoms)
    : m_atoms(atoms)
{
}

void X11FloatingWindow::makeDock(QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return;
    // Made now where it is not yet, so that Qt's own type goes first and this one stays.
    const auto id = xcb_window_t(window->winId());
    xcb_ewmh_connection_t *ewmh = m_atoms.ewmh();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, ewmh->_NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 32, 1,
                        &ewmh->_NET_WM_WINDOW_TYPE_DOCK);
    // Qt adds its own states to these as it maps the window.
    const xcb_atom_t states[] = {ewmh->_NET_WM_STATE_STICKY, ewmh->_NET_WM_STATE_ABOVE,
                                 ewmh->_NET_WM_STATE_SKIP_TASKBAR, ewmh->_NET_WM_STATE_SKIP_PAGER};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, ewmh->_NET_WM_STATE, XCB_ATOM_ATOM, 32,
                        uint32_t(std::size(states)), states);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, ewmh->_NET_WM_DESKTOP, XCB_ATOM_CARDINAL, 32, 1,
                        &X11Root::allDesktops);
    // Flushed at once so the properties are on the server before Qt maps the window.
    xcb_flush(connection);
}

void X11FloatingWindow::placeOnEveryDesktop(QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    // Only a visible window is sent messages; before it is mapped, makeDock()'s properties are
    // what the window manager reads.
    if (!connection || !window->isVisible())
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return;
    xcb_ewmh_connection_t *ewmh = m_atoms.ewmh();
    constexpr uint32_t add = 1;
    // In EWMH, 1 asks to add the states and source indication 2 stands for pagers and other
    // clients.
    constexpr uint32_t sourceOther = 2;
    sendToRoot(connection, root, id, ewmh->_NET_WM_DESKTOP, {X11Root::allDesktops, sourceOther, 0, 0, 0});
    // One _NET_WM_STATE message names at most two states, so the four take two messages.
    sendToRoot(connection, root, id, ewmh->_NET_WM_STATE,
               {add, ewmh->_NET_WM_STATE_STICKY, ewmh->_NET_WM_STATE_ABOVE, sourceOther, 0});
    sendToRoot(connection, root, id, ewmh->_NET_WM_STATE,
               {add, ewmh->_NET_WM_STATE_SKIP_TASKBAR, ewmh->_NET_WM_STATE_SKIP_PAGER, sourceOther, 0});
    xcb_flush(connection);
}

void X11FloatingWindow::reserveStrip(QWidget *window, const std::optional<ReservedStrip> &strip)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return;
    std::optional<Strut> strut;
    if (strip) {
        // The server counts device pixels, on each display at that display's
        // ratio, from the corner of the root of the window's own X screen:
        // the displays of another screen are no part of it.
        const QScreen *own = window->screen();
        QList<QRect> displays;
        QRect root;
        for (const QScreen *screen : own->virtualSiblings()) {
            displays.append(ScreenCoordinates::toDevicePixels(screen->geometry(), screen).toAlignedRect());
            // The root is the union of this X screen's displays, in device pixels.
            root |= displays.constLast();
        }
        const QRect area = ScreenCoordinates::toDevicePixels(strip->area, own).toAlignedRect();
        // The root's size is measured from (0, 0) to its far corner. Two 1920-pixel displays side
        // by side give a width of 3840.
        strut = strutFor(strip->edge, area, QSize(root.right() + 1, root.bottom() + 1), displays);
    }
    const auto id = xcb_window_t(window->winId());
    xcb_ewmh_connection_t *ewmh = m_atoms.ewmh();
    if (strut) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, ewmh->_NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL,
                            32, 12, strut->data());
        // The older _NET_WM_STRUT takes only the first four values: left, right, top and bottom.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, ewmh->_NET_WM_STRUT, XCB_ATOM_CARDINAL, 32, 4,
                            strut->data());
    } else {
        // With no strip, or one strutFor() refused, both properties are deleted so the window
        // manager stops reserving space.
        xcb_delete_property(connection, id, ewmh->_NET_WM_STRUT_PARTIAL);
        xcb_delete_property(connection, id, ewmh->_NET_WM_STRUT);
    }
    xcb_flush(connection);
}

std::optional<X11FloatingWindow::Strut> X11FloatingWindow::strutFor(ReservedStrip::Edge edge, const QRect &area,
                                                                    const QSize &root, const QList<QRect> &displays)
{
    // The indices follow the order of the twelve values of _NET_WM_STRUT_PARTIAL.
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
    // Clamps negative values to 0, because the property holds unsigned CARDINALs.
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
        // Example: root height 2160 and a strip from y = 2100 reserve 60 pixels at the bottom,
        // from the strip's left to its right.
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
    // A strut reserves from the root's edge. Example: with displays stacked one above the other, a
    // strip at the bottom of the upper one would also cut across the lower one, so no strut is
    // given.
    if (std::any_of(displays.begin(), displays.end(), overOther))
        return std::nullopt;
    return strut;
}
