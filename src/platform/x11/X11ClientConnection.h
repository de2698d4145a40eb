#pragma once

#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11Client.h"
#include "platform/x11/X11Root.h"

#include <QIcon>
#include <QList>

// What the client list and the workspace ask of the X server: the events to
// watch, reads of the root's and the clients' properties, and requests to the
// window manager. Reads of one call go out together, so each call costs at
// most one round trip.
class X11ClientConnection {
public:
    struct ClientRead {
        X11Client *client;
        X11Client::Fields fields;
    };

    virtual ~X11ClientConnection() = default;

    virtual const X11Atoms &atoms() const = 0;

    // Property changes of the root window.
    virtual void watchRoot() = 0;
    // Property and structure changes of a client window, or no longer.
    virtual void watchClient(xcb_window_t window, bool watch) = 0;
    // Structure changes of a client's frame. The watch ends with the frame.
    virtual void watchFrame(xcb_window_t frame) = 0;

    virtual void readRoot(X11Root &root, X11Root::Fields fields) = 0;
    // Fills the fields asked for of each client; a window that is gone keeps its values.
    virtual void readClients(const QList<ClientRead> &reads) = 0;
    // The window's _NET_WM_ICON; null when it has none.
    virtual QIcon readIcon(xcb_window_t window) = 0;

    // Raises and focuses the window, showing it when it was iconified.
    virtual void activate(xcb_window_t window) = 0;
    virtual void iconify(xcb_window_t window) = 0;
    // Asks the window to close, as its close button would.
    virtual void close(xcb_window_t window) = 0;
    // Gives the window's frame this rectangle (root coordinates, device pixels).
    virtual void moveFrame(const X11Client &client, const QRect &frame) = 0;
};
