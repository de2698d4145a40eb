/*
 * Answers the client list's questions about the root window and about each managed window, and
 * passes its requests on to the window manager, over one X connection with the EWMH helpers. The
 * constructor resolves every atom once into m_atoms. readRoot and readClients send all their
 * requests first and then collect the replies in the same order, so a whole batch mostly shares
 * one round trip instead of one per window; afterwards they let the connection dispatch its queued
 * events. activate, iconify, close and moveFrame are messages to the root that the window manager
 * acts on, and each is flushed at once.
 */
#include "platform/x11/XcbClientConnection.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbReply.h"

#include <QImage>
#include <QPixmap>

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <optional>

namespace {

using AtomsReply = uint8_t (*)(xcb_ewmh_connection_t *, xcb_get_property_cookie_t, xcb_ewmh_get_atoms_reply_t *,
                              xcb_generic_error_t **);

// Reads an EWMH atom list, such as window types or states, with the given reply function; an error
// and an unset property both give an empty list, so callers cannot tell them apart.
QList<xcb_atom_t> atomsOf(xcb_ewmh_connection_t *ewmh, xcb_get_property_cookie_t cookie, AtomsReply replyOf)
{
    // The atoms are copied inside the read callback because the wipe frees atoms.atoms straight
    // after it.
    return xcbReply(ewmh, cookie, replyOf, &xcb_ewmh_get_atoms_reply_wipe, [](const xcb_ewmh_get_atoms_reply_t &atoms) {
               return QList<xcb_atom_t>(atoms.atoms, atoms.atoms + atoms.atoms_len);
           }).value_or(QList<xcb_atom_t>());
}

// Reads a window list property such as _NET_CLIENT_LIST the same way; an error gives an empty
// list.
QList<xcb_window_t> windowsOf(xcb_ewmh_connection_t *ewmh, xcb_get_property_cookie_t cookie)
{
    return xcbReply(ewmh, cookie, &xcb_ewmh_get_windows_reply, &xcb_ewmh_get_windows_reply_wipe,
                    [](const xcb_ewmh_get_windows_reply_t &windows) {
                        return QList<xcb_window_t>(windows.windows, windows.windows + windows.windows_len);
                    })
        .value_or(QList<xcb_window_t>());
}

// The ancestor of `window` that is a child of the root. Most window managers
// nest a client one level deep, which the answer to `tree` tells; each deeper
// level costs a round trip.
std::optional<xcb_window_t> topLevelOf(xcb_connection_t *c, xcb_window_t window, xcb_query_tree_cookie_t tree)
{
    XcbReply<xcb_query_tree_reply_t> reply = xcbReply(c, tree, &xcb_query_tree_reply);
    // Each reply names the parent of `window`; once that parent is the root, `window` is the
    // answer. Client C in frame F under root R: tree(C) gives parent F, so tree(F) is asked, its
    // parent is R, and F is returned. A client directly under the root returns itself.
    while (reply) {
        if (reply->parent == reply->root || reply->parent == XCB_WINDOW_NONE)
            return window;
        window = reply->parent;
        reply = xcbReply(c, xcb_query_tree(c, window), &xcb_query_tree_reply);
    }
    // A failed query, for a window destroyed meanwhile say, ends the walk with no answer.
    return std::nullopt;
}

// A text property in UTF-8 (or Latin-1 as STRING); empty when it is not set.
QString textOf(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    const XcbReply<xcb_get_property_reply_t> reply = xcbReply(c, cookie, &xcb_get_property_reply);
    // Only 8-bit data counts as text; a property of another format reads as unset. Any type but
    // STRING, such as UTF8_STRING, is decoded as UTF-8.
    if (!reply || reply->format != 8)
        return {};
    const auto *text = static_cast<const char *>(xcb_get_property_value(reply.get()));
    const QByteArrayView bytes(text, xcb_get_property_value_length(reply.get()));
    return reply->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

// Every image of the property at a sane size, as one icon.
QIcon iconOf(const xcb_ewmh_get_wm_icon_reply_t &icons)
{
    QIcon icon;
    for (xcb_ewmh_wm_icon_iterator_t it = xcb_ewmh_get_wm_icon_iterator(&icons); it.rem > 0;
         xcb_ewmh_get_wm_icon_next(&it)) {
        // Empty images and any over 1024 pixels a side are skipped, which bounds the memory one
        // window's property can make this allocate.
        if (it.width == 0 || it.height == 0 || it.width > 1024 || it.height > 1024)
            continue;
        QImage image(int(it.width), int(it.height), QImage::Format_ARGB32);
        // Each pixel is one ARGB word, matching Format_ARGB32, so rows are copied unchanged, one
        // at a time through scanLine.
        for (uint32_t y = 0; y < it.height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
            std::copy_n(it.data + y * it.width, it.width, line);
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

// Most atoms come already interned from the EWMH connection; WM_STATE and the two application-id
// properties are not among them and are interned by name.
XcbClientConnection::XcbClientConnection(X11Connection &connection)
    : m_connection(connection)
{
    xcb_ewmh_connection_t *ewmh = connection.ewmh();
    m_atoms.clientList = ewmh->_NET_CLIENT_LIST;
    m_atoms.clientListStacking = ewmh->_NET_CLIENT_LIST_STACKING;
    m_atoms.activeWindow = ewmh->_NET_ACTIVE_WINDOW;
    m_atoms.currentDesktop = ewmh->_NET_CURRENT_DESKTOP;
    m_atoms.wmPid = ewmh->_NET_WM_PID;
    m_atoms.wmWindowType = ewmh->_NET_WM_WINDOW_TYPE;
    m_atoms.wmState = ewmh->_NET_WM_STATE;
    m_atoms.icccmState = connection.atom("WM_STATE");
    m_atoms.gtkApplicationId = connection.atom("_GTK_APPLICATION_ID");
    m_atoms.kdeDesktopFile = connection.atom("_KDE_NET_WM_DESKTOP_FILE");
    m_atoms.wmDesktop = ewmh->_NET_WM_DESKTOP;
    m_atoms.frameExtents = ewmh->_NET_FRAME_EXTENTS;
    m_atoms.wmIcon = ewmh->_NET_WM_ICON;
    m_atoms.typeNormal = ewmh->_NET_WM_WINDOW_TYPE_NORMAL;
    m_atoms.typeDialog = ewmh->_NET_WM_WINDOW_TYPE_DIALOG;
    m_atoms.typeDesktop = ewmh->_NET_WM_WINDOW_TYPE_DESKTOP;
    m_atoms.typeDock = ewmh->_NET_WM_WINDOW_TYPE_DOCK;
    m_atoms.stateHidden = ewmh->_NET_WM_STATE_HIDDEN;
    m_atoms.stateSkipTaskbar = ewmh->_NET_WM_STATE_SKIP_TASKBAR;
    m_atoms.stateAbove = ewmh->_NET_WM_STATE_ABOVE;
    m_atoms.stateBelow = ewmh->_NET_WM_STATE_BELOW;
}

void XcbClientConnection::watchRoot()
{
    // The root's own properties carry the client list, the stacking order, the active window and
    // the current desktop, so property changes there tell when any of them changes.
    m_connection.selectRootEvents(XCB_EVENT_MASK_PROPERTY_CHANGE);
}

void XcbClientConnection::watchClient(xcb_window_t window, bool watch)
{
    // A window that is already gone answers with an error event, which nobody reads.
    const uint32_t mask = watch ? XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY : 0;
    xcb_change_window_attributes(m_connection.connection(), window, XCB_CW_EVENT_MASK, &mask);
}

void XcbClientConnection::watchFrame(xcb_window_t frame)
{
    // Only structure events, such as moves and resizes, are wanted from a frame, not its property
    // changes.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection.connection(), frame, XCB_CW_EVENT_MASK, &mask);
}

// Only the fields named in `fields` are written; the others in `root` keep their values.
void XcbClientConnection::readRoot(X11Root &root, X11Root::Fields fields)
{
    xcb_ewmh_connection_t *ewmh = m_connection.ewmh();
    const int screen = m_connection.screenNumber();
    // Every request goes out before the first reply is awaited.
    std::optional<xcb_get_property_cookie_t> clients, stacking, active, desktop;
    if (fields & X11Root::ClientList)
        clients = xcb_ewmh_get_client_list(ewmh, screen);
    if (fields & X11Root::Stacking)
        stacking = xcb_ewmh_get_client_list_stacking(ewmh, screen);
    if (fields & X11Root::ActiveWindow)
        active = xcb_ewmh_get_active_window(ewmh, screen);
    if (fields & X11Root::CurrentDesktop)
        desktop = xcb_ewmh_get_current_desktop(ewmh, screen);

    if (clients)
        root.clients = windowsOf(ewmh, *clients);
    if (stacking)
        root.stacking = windowsOf(ewmh, *stacking);
    // With no active window or on an error, activeWindow becomes XCB_WINDOW_NONE; currentDesktop
    // takes the optional as it comes, empty on an error.
    if (active)
        root.activeWindow = xcbReply(ewmh, *active, &xcb_ewmh_get_active_window_reply).value_or(XCB_WINDOW_NONE);
    if (desktop)
        root.currentDesktop = xcbReply(ewmh, *desktop, &xcb_ewmh_get_current_desktop_reply);
    // Runs only after every reply has been taken.
    m_connection.dispatchQueuedEvents();
}

// Fills in, for each read, only the fields it asks for; fields whose reply fails get empty or zero
// values, except geometry and frame, which keep their earlier values.
void XcbClientConnection::readClients(const QList<ClientRead> &reads)
{
    xcb_connection_t *c = m_connection.connection();
    xcb_ewmh_connection_t *ewmh = m_connection.ewmh();
    struct Cookies {
        std::optional<xcb_get_property_cookie_t> wmClass, pid, type, state, icccmState, desktop, extents,
            applicationId, desktopFile;
        std::optional<xcb_get_geometry_cookie_t> geometry;
        std::optional<xcb_translate_coordinates_cookie_t> origin;
        std::optional<xcb_query_tree_cookie_t> tree;
    };
    // Kept in the order of `reads`, so the i-th cookies belong to the i-th client in the second
    // loop.
    QList<Cookies> cookies;
    cookies.reserve(reads.size());
    for (const ClientRead &read : reads) {
        const xcb_window_t window = read.client->window;
        Cookies cookie;
        if (read.fields & X11Client::Class)
            cookie.wmClass = xcb_icccm_get_wm_class(c, window);
        if (read.fields & X11Client::ProcessId)
            cookie.pid = xcb_ewmh_get_wm_pid(ewmh, window);
        if (read.fields & X11Client::ApplicationId) {
            // Both are short UTF-8 texts; 256 words hold any real one.
            cookie.applicationId
                = xcb_get_property(c, 0, window, m_atoms.gtkApplicationId, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
            cookie.desktopFile
                = xcb_get_property(c, 0, window, m_atoms.kdeDesktopFile, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        }
        if (read.fields & X11Client::WindowType)
            cookie.type = xcb_ewmh_get_wm_window_type(ewmh, window);
        if (read.fields & X11Client::State)
            cookie.state = xcb_ewmh_get_wm_state(ewmh, window);
        if (read.fields & X11Client::IcccmState)
            cookie.icccmState = xcb_get_property(c, 0, window, m_atoms.icccmState, m_atoms.icccmState, 0, 1);
        if (read.fields & X11Client::Desktop)
            cookie.desktop = xcb_ewmh_get_wm_desktop(ewmh, window);
        if (read.fields & X11Client::FrameExtents)
            cookie.extents = xcb_ewmh_get_frame_extents(ewmh, window);
        if (read.fields & X11Client::Geometry) {
            cookie.geometry = xcb_get_geometry(c, window);
            // The geometry reply gives the size; the translation of the window's origin to the
            // root gives its position on screen.
            cookie.origin = xcb_translate_coordinates(c, window, m_connection.root(), 0, 0);
        }
        if (read.fields & X11Client::Frame)
            cookie.tree = xcb_query_tree(c, window);
        cookies.append(cookie);
    }

    for (qsizetype i = 0; i < reads.size(); ++i) {
        X11Client &client = *reads.at(i).client;
        const Cookies &cookie = cookies.at(i);
        if (cookie.wmClass) {
            // Both names are empty when WM_CLASS is unset or the request fails.
            const auto names = xcbReply(c, *cookie.wmClass, &xcb_icccm_get_wm_class_reply,
                                        &xcb_icccm_get_wm_class_reply_wipe,
                                        [](const xcb_icccm_get_wm_class_reply_t &wmClass) {
                                            return std::pair(QString::fromLocal8Bit(wmClass.instance_name),
                                                             QString::fromLocal8Bit(wmClass.class_name));
                                        })
                                   .value_or(std::pair<QString, QString>());
            client.instance = names.first;
            client.windowClass = names.second;
        }
        if (cookie.pid)
            client.processId = xcbReply(ewmh, *cookie.pid, &xcb_ewmh_get_wm_pid_reply).value_or(0);
        if (cookie.applicationId) {
            client.applicationId = textOf(c, *cookie.applicationId);
            // The desktop-file cookie is always set together with the application-id one, so it
            // can be dereferenced here.
            client.desktopFile = textOf(c, *cookie.desktopFile);
        }
        if (cookie.type)
            client.windowTypes = atomsOf(ewmh, *cookie.type, &xcb_ewmh_get_wm_window_type_reply);
        if (cookie.state)
            client.states = atomsOf(ewmh, *cookie.state, &xcb_ewmh_get_wm_state_reply);
        if (cookie.icccmState) {
            const XcbReply<xcb_get_property_reply_t> reply = xcbReply(c, *cookie.icccmState, &xcb_get_property_reply);
            // A missing property, or one shorter than a word, reads as 0, the withdrawn state.
            client.icccmState = reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4
                ? *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()))
                : 0;
        }
        if (cookie.desktop)
            client.desktop = xcbReply(ewmh, *cookie.desktop, &xcb_ewmh_get_wm_desktop_reply);
        if (cookie.extents) {
            // Missing extents read as zero margins, as for a window without a frame.
            const auto extents = xcbReply(ewmh, *cookie.extents, &xcb_ewmh_get_frame_extents_reply)
                                     .value_or(xcb_ewmh_get_extents_reply_t{});
            client.frameExtents = QMargins(int(extents.left), int(extents.top), int(extents.right), int(extents.bottom));
        }
        if (cookie.geometry) {
            const XcbReply<xcb_get_geometry_reply_t> geometry = xcbReply(c, *cookie.geometry, &xcb_get_geometry_reply);
            const XcbReply<xcb_translate_coordinates_reply_t> origin =
                xcbReply(c, *cookie.origin, &xcb_translate_coordinates_reply);
            // When either reply fails, the client keeps its earlier geometry.
            if (geometry && origin)
                client.geometry = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        }
        if (cookie.tree)
            client.frameWindow = topLevelOf(c, client.window, *cookie.tree).value_or(client.frameWindow);
    }
    m_connection.dispatchQueuedEvents();
}

// Waits for the whole _NET_WM_ICON property at once, one round trip per call; an unset property,
// or one with no usable image, gives a null icon.
QIcon XcbClientConnection::readIcon(xcb_window_t window)
{
    xcb_ewmh_connection_t *ewmh = m_connection.ewmh();
    const std::optional<QIcon> icon = xcbReply(ewmh, xcb_ewmh_get_wm_icon(ewmh, window), &xcb_ewmh_get_wm_icon_reply,
                                               &xcb_ewmh_get_wm_icon_reply_wipe, &iconOf);
    m_connection.dispatchQueuedEvents();
    return icon.value_or(QIcon());
}

// The request carries the current time and names no window as currently active.
void XcbClientConnection::activate(xcb_window_t window)
{
    // Source 2: a request on the user's behalf, which window managers honour.
    xcb_ewmh_request_change_active_window(m_connection.ewmh(), m_connection.screenNumber(), window,
                                          XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_WINDOW_NONE);
    m_connection.flush();
}

// Asks for iconic state as ICCCM does: a WM_CHANGE_STATE message sent to the root with the
// substructure masks, so that the window manager, which selects them, receives it.
void XcbClientConnection::iconify(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_connection.atom("WM_CHANGE_STATE");
    message.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
    xcb_send_event(m_connection.connection(), 0, m_connection.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    m_connection.flush();
}

// Only asks for the window to close; what happens is up to the window manager.
void XcbClientConnection::close(xcb_window_t window)
{
    xcb_ewmh_request_close_window(m_connection.ewmh(), m_connection.screenNumber(), window, XCB_CURRENT_TIME,
                                  XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    m_connection.flush();
}

void XcbClientConnection::moveFrame(const X11Client &client, const QRect &frame)
{
    // The request sizes the client inside its frame, placed by the frame's
    // top-left corner (north-west gravity).
    const QMargins extents = client.frameExtents;
    // The frame size minus the extents, at least 1 each way. A frame 800x600 with extents 2, 30,
    // 2, 2 (left, top, right, bottom) gives a client 796x568.
    const auto width = uint32_t(std::max(1, frame.width() - extents.left() - extents.right()));
    const auto height = uint32_t(std::max(1, frame.height() - extents.top() - extents.bottom()));
    const auto flags = xcb_ewmh_moveresize_window_opt_flags_t(
        XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y | XCB_EWMH_MOVERESIZE_WINDOW_WIDTH
        | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);
    // Coordinates travel as CARDINALs but are read back as signed numbers.
    xcb_ewmh_request_moveresize_window(m_connection.ewmh(), m_connection.screenNumber(), client.window,
                                       XCB_GRAVITY_NORTH_WEST, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, flags,
                                       uint32_t(int32_t(frame.x())), uint32_t(int32_t(frame.y())), width, height);
    m_connection.flush();
}
