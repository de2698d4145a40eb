/*
 * Creates a plain X client for tests. The constructor opens its own connection, creates one
 * top-level window, sets its WM_CLASS, its WM_NAME and, if asked, a _NET_WM_ICON, then maps the
 * window and flushes, so the requests are already sent when the constructor returns. If the
 * connection fails, nothing is created and window() stays XCB_WINDOW_NONE. The destructor
 * disconnects, and the X server then destroys the window with its connection. Copying is deleted,
 * so exactly one object owns and closes each connection.
 */
#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

// A plain X client made by the test itself: one top-level window on a
// connection of its own, named by WM_CLASS, with or without a _NET_WM_ICON.
// It quits as a killed program does, its connection closing with its window.
class X11TestClient {
public:
    X11TestClient(const QByteArray &instance, const QByteArray &windowClass, bool withIcon = false)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 100, 100, 200, 120, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        // WM_CLASS holds two NUL-terminated strings, the instance and then the class, so each one
        // is followed by a terminator and both count in the length: "a" and "B" give four bytes.
        const QByteArray wmClass = instance + '\0' + windowClass + '\0';
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            uint32_t(wmClass.size()), wmClass.constData());
        // WM_NAME gets the class name without a terminator.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(windowClass.size()), windowClass.constData());
        if (withIcon) {
            // A 2 × 2 opaque blue picture.
            const std::vector<uint32_t> icon{2, 2, 0xff0000ff, 0xff0000ff, 0xff0000ff, 0xff0000ff};
            // A format-32 CARDINAL list in _NET_WM_ICON form: the width and the height, then width
            // × height pixels. The length counts 32-bit items, so it is 6 here, not a count of
            // bytes.
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom("_NET_WM_ICON"),
                                XCB_ATOM_CARDINAL, 32, uint32_t(icon.size()), icon.data());
        }
        xcb_map_window(m_connection, m_window);
        // xcb only queues requests, so without this flush the window might not be mapped yet when
        // the test looks for it.
        xcb_flush(m_connection);
    }
    ~X11TestClient() { xcb_disconnect(m_connection); }
    X11TestClient(const X11TestClient &) = delete;
    X11TestClient &operator=(const X11TestClient &) = delete;

    xcb_window_t window() const { return m_window; }

private:
    xcb_atom_t atom(const char *name)
    {
        // This is a blocking round trip. With only_if_exists set to 0 the server creates the atom
        // if it is missing. The reply is allocated with malloc, so it is freed with free. A failed
        // request gives a null reply, and the method returns XCB_ATOM_NONE.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};
