#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <memory>
#include <optional>

class QSocketNotifier;
class X11ClientList;
class XcbClientConnection;

// The program's own connection to the X server, with the EWMH atoms
// interned. One per process, opened on first use and kept to the end.
class X11Connection : public QObject {
    Q_OBJECT
public:
    // Null when there is no X display to talk to.
    static X11Connection *shared();
    // Whether the X display `name` ("host:0.1") takes a connection.
    static bool answers(const QByteArray &name);

    ~X11Connection() override;

    xcb_connection_t *connection() const { return m_connection; }
    xcb_ewmh_connection_t *ewmh() { return &m_ewmh; }
    int screenNumber() const { return m_screenNumber; }
    xcb_window_t root() const { return m_root; }

    // An atom outside the EWMH set, interned once.
    xcb_atom_t atom(const char *name);
    // Asks for the root window's events of `mask` in addition to those asked for before.
    void selectRootEvents(uint32_t mask);
    // The pointer on the root window: position, buttons and modifier keys.
    std::optional<xcb_query_pointer_reply_t> queryPointer();
    // Sends what is queued to the server.
    void flush() const;
    // Hands out, soon, the events xcb has already read while replies were
    // awaited: the socket shows no new data for them.
    void dispatchQueuedEvents();

    // The managed windows, kept current by this connection's events; made on first use.
    X11ClientList &clientList();

signals:
    // Every event from the server; the event is freed after the signal.
    void eventReceived(const xcb_generic_event_t *event);
    // The events that had arrived are all handed out.
    void eventsDispatched();

private:
    X11Connection(xcb_connection_t *connection, int screenNumber);
    bool internAtoms();
    void dispatchEvents();

    xcb_connection_t *m_connection;
    xcb_ewmh_connection_t m_ewmh{};
    int m_screenNumber;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    uint32_t m_rootEventMask = 0;
    QHash<QByteArray, xcb_atom_t> m_atoms;
    QSocketNotifier *m_notifier = nullptr;
    std::unique_ptr<XcbClientConnection> m_clientConnection;
    std::unique_ptr<X11ClientList> m_clientList;
};
