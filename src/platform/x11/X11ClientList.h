#pragma once

#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11Client.h"
#include "platform/x11/X11Root.h"

#include <QHash>
#include <QIcon>
#include <QObject>

class X11ClientConnection;

// The managed windows of one X connection, kept current by the server's
// events: the root's client lists, active window and desktop, and per client
// the properties and geometry the dock uses. An event marks what it changed;
// update() reads just that, at the end of each burst of events. Reading the
// list never asks the server anything.
class X11ClientList : public QObject {
    Q_OBJECT
public:
    // Watches the root and reads everything once.
    explicit X11ClientList(X11ClientConnection &connection, QObject *parent = nullptr);
    ~X11ClientList() override;

    X11ClientConnection &connection() const { return m_connection; }
    const X11Atoms &atoms() const;

    // In mapping order.
    const QList<X11Client> &clients() const { return m_clients; }
    const X11Client *client(xcb_window_t window) const;
    // Bottom-most first.
    const QList<xcb_window_t> &stacking() const { return m_root.stacking; }
    xcb_window_t activeWindow() const { return m_root.activeWindow; }
    std::optional<uint32_t> currentDesktop() const { return m_root.currentDesktop; }
    // The clients' windows, the most recently active first; windows never
    // active follow in stacking order, the top-most first.
    const QList<xcb_window_t> &recentlyActive() const { return m_recentlyActive; }

    // The window's own icon, read on first use and again after it changes.
    QIcon icon(xcb_window_t window);

    // Notes what an event from the server changed.
    void handleEvent(const xcb_generic_event_t *event);
    // Reads what the events since the last update changed.
    void update();

signals:
    // Something in the list changed.
    void changed();

private:
    X11Client *find(xcb_window_t window);
    X11Client *findByFrame(xcb_window_t frame);
    void applyClientList();
    void readStaleClients();
    void updateRecentlyActive();

    X11ClientConnection &m_connection;
    X11Root m_root;
    QList<X11Client> m_clients;
    QList<xcb_window_t> m_recentlyActive;
    X11Root::Fields m_staleRoot;
    QHash<xcb_window_t, X11Client::Fields> m_staleClients;
    QHash<xcb_window_t, QIcon> m_icons;
    // An event carried its new value (a move, a changed icon).
    bool m_changedByEvents = false;
};
