#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

// The program's own connection to the X server, with the EWMH atoms
// interned. One per process, opened on first use.
class X11Connection {
public:
    // Null when there is no X display to talk to.
    static X11Connection *shared();

    ~X11Connection();
    X11Connection(const X11Connection &) = delete;
    X11Connection &operator=(const X11Connection &) = delete;

    xcb_connection_t *connection() const { return m_connection; }
    xcb_ewmh_connection_t *ewmh() { return &m_ewmh; }
    int screenNumber() const { return m_screenNumber; }
    xcb_window_t root() const { return m_root; }

    // Sends what is queued to the server.
    void flush() const;

private:
    X11Connection(xcb_connection_t *connection, int screenNumber);
    bool internAtoms();

    xcb_connection_t *m_connection;
    xcb_ewmh_connection_t m_ewmh{};
    int m_screenNumber;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};
