#include "platform/x11/X11WindowList.h"

#include "platform/x11/X11Connection.h"

#include <QGuiApplication>

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

struct FreeDeleter {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeDeleter>;

constexpr uint32_t allDesktops = 0xFFFFFFFF;

// The server counts device pixels, the program Qt's logical points.
double scale()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// Window types the desktop keeps above or below ordinary windows, as layers
// other than 0; ordinary and dialog windows are layer 0.
int layerOf(xcb_ewmh_connection_t *ewmh, const xcb_ewmh_get_atoms_reply_t *types,
            const xcb_ewmh_get_atoms_reply_t *states)
{
    if (types) {
        for (uint32_t i = 0; i < types->atoms_len; ++i) {
            const xcb_atom_t type = types->atoms[i];
            if (type == ewmh->_NET_WM_WINDOW_TYPE_DESKTOP)
                return -1;
            if (type == ewmh->_NET_WM_WINDOW_TYPE_DOCK)
                return 20;
            if (type == ewmh->_NET_WM_WINDOW_TYPE_NORMAL || type == ewmh->_NET_WM_WINDOW_TYPE_DIALOG)
                break;
            return 3;
        }
    }
    if (states) {
        for (uint32_t i = 0; i < states->atoms_len; ++i) {
            if (states->atoms[i] == ewmh->_NET_WM_STATE_ABOVE)
                return 3;
            if (states->atoms[i] == ewmh->_NET_WM_STATE_BELOW)
                return -1;
        }
    }
    return 0;
}

bool hasState(const xcb_ewmh_get_atoms_reply_t *states, xcb_atom_t wanted)
{
    if (!states)
        return false;
    return std::find(states->atoms, states->atoms + states->atoms_len, wanted) != states->atoms + states->atoms_len;
}

} // namespace

X11WindowList::X11WindowList(X11Connection &connection)
    : m_connection(connection)
{
}

QList<ListedWindow> X11WindowList::onScreenWindows() const
{
    xcb_connection_t *c = m_connection.connection();
    xcb_ewmh_connection_t *ewmh = m_connection.ewmh();
    const int screen = m_connection.screenNumber();

    xcb_ewmh_get_windows_reply_t clients;
    if (!xcb_ewmh_get_client_list_stacking_reply(ewmh, xcb_ewmh_get_client_list_stacking(ewmh, screen), &clients,
                                                 nullptr))
        return {};
    uint32_t currentDesktop = 0;
    const bool knowsDesktop = xcb_ewmh_get_current_desktop_reply(
        ewmh, xcb_ewmh_get_current_desktop(ewmh, screen), &currentDesktop, nullptr);

    struct Cookies {
        xcb_get_property_cookie_t pid, type, state, desktop, frameExtents, windowClass;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
    };
    // Every request goes out before the first reply is awaited: one round trip for the whole list.
    QList<Cookies> cookies;
    cookies.reserve(clients.windows_len);
    for (uint32_t i = 0; i < clients.windows_len; ++i) {
        const xcb_window_t window = clients.windows[i];
        cookies.append({xcb_ewmh_get_wm_pid(ewmh, window), xcb_ewmh_get_wm_window_type(ewmh, window),
                        xcb_ewmh_get_wm_state(ewmh, window), xcb_ewmh_get_wm_desktop(ewmh, window),
                        xcb_ewmh_get_frame_extents(ewmh, window), xcb_icccm_get_wm_class(c, window),
                        xcb_get_geometry(c, window), xcb_translate_coordinates(c, window, m_connection.root(), 0, 0)});
    }

    QList<ListedWindow> result;
    const double ratio = scale();
    for (uint32_t i = 0; i < clients.windows_len; ++i) {
        const Cookies &cookie = cookies.at(i);
        uint32_t pid = 0;
        const bool hasPid = xcb_ewmh_get_wm_pid_reply(ewmh, cookie.pid, &pid, nullptr);
        xcb_ewmh_get_atoms_reply_t types;
        const bool hasTypes = xcb_ewmh_get_wm_window_type_reply(ewmh, cookie.type, &types, nullptr);
        xcb_ewmh_get_atoms_reply_t states;
        const bool hasStates = xcb_ewmh_get_wm_state_reply(ewmh, cookie.state, &states, nullptr);
        uint32_t desktop = allDesktops;
        const bool hasDesktop = xcb_ewmh_get_wm_desktop_reply(ewmh, cookie.desktop, &desktop, nullptr);
        xcb_ewmh_get_extents_reply_t extents{};
        xcb_ewmh_get_frame_extents_reply(ewmh, cookie.frameExtents, &extents, nullptr);
        xcb_icccm_get_wm_class_reply_t windowClass;
        const bool hasClass = xcb_icccm_get_wm_class_reply(c, cookie.windowClass, &windowClass, nullptr);
        const ReplyPointer<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, cookie.geometry, nullptr));
        const ReplyPointer<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(c, cookie.origin, nullptr));

        const bool hidden = hasStates && hasState(&states, ewmh->_NET_WM_STATE_HIDDEN);
        const bool elsewhere = knowsDesktop && hasDesktop && desktop != allDesktops && desktop != currentDesktop;
        if (!hidden && !elsewhere) {
            ListedWindow listed;
            listed.number = clients.windows[i];
            if (hasPid)
                listed.ownerProcessId = pid;
            listed.layer = layerOf(ewmh, hasTypes ? &types : nullptr, hasStates ? &states : nullptr);
            if (hasClass)
                listed.ownerName = QString::fromLocal8Bit(windowClass.class_name);
            if (geometry && origin) {
                const double left = origin->dst_x - double(extents.left);
                const double top = origin->dst_y - double(extents.top);
                const double width = geometry->width + double(extents.left) + double(extents.right);
                const double height = geometry->height + double(extents.top) + double(extents.bottom);
                listed.bounds = QRectF(left / ratio, top / ratio, width / ratio, height / ratio);
            }
            result.append(listed);
        }
        if (hasTypes)
            xcb_ewmh_get_atoms_reply_wipe(&types);
        if (hasStates)
            xcb_ewmh_get_atoms_reply_wipe(&states);
        if (hasClass)
            xcb_icccm_get_wm_class_reply_wipe(&windowClass);
    }
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return result;
}

void X11WindowList::moveWindow(quint32 number, const QRectF &frame)
{
    xcb_ewmh_connection_t *ewmh = m_connection.ewmh();
    xcb_ewmh_get_extents_reply_t extents{};
    xcb_ewmh_get_frame_extents_reply(ewmh, xcb_ewmh_get_frame_extents(ewmh, number), &extents, nullptr);

    // The frame is the whole window; the request sizes the client inside it,
    // placed by its frame's top-left corner (north-west gravity).
    const double ratio = scale();
    const auto device = [ratio](double points) { return std::max(0.0, points * ratio); };
    // Coordinates travel as CARDINALs but are read back as signed numbers.
    const auto coordinate = [ratio](double points) { return uint32_t(int32_t(std::lround(points * ratio))); };
    const uint32_t width = uint32_t(std::max(1.0, device(frame.width()) - extents.left - extents.right));
    const uint32_t height = uint32_t(std::max(1.0, device(frame.height()) - extents.top - extents.bottom));
    const auto flags = xcb_ewmh_moveresize_window_opt_flags_t(
        XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y | XCB_EWMH_MOVERESIZE_WINDOW_WIDTH
        | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);
    xcb_ewmh_request_moveresize_window(ewmh, m_connection.screenNumber(), number, XCB_GRAVITY_NORTH_WEST,
                                       XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, flags, coordinate(frame.x()),
                                       coordinate(frame.y()), width, height);
    m_connection.flush();
}
