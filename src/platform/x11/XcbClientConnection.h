/*
 * Implements the client list's connection interface over the program's own X connection, which it
 * holds by reference and which must therefore outlive it, keeping the atoms resolved once at
 * construction.
 */
#pragma once

#include "platform/x11/X11ClientConnection.h"

class X11Connection;

// The client list's questions and requests over the program's own X connection, with EWMH.
class XcbClientConnection : public X11ClientConnection {
public:
    explicit XcbClientConnection(X11Connection &connection);

    const X11Atoms &atoms() const override { return m_atoms; }
    void watchRoot() override;
    void watchClient(xcb_window_t window, bool watch) override;
    void watchFrame(xcb_window_t frame) override;
    void readRoot(X11Root &root, X11Root::Fields fields) override;
    void readClients(const QList<ClientRead> &reads) override;
    QIcon readIcon(xcb_window_t window) override;
    void activate(xcb_window_t window) override;
    void iconify(xcb_window_t window) override;
    void close(xcb_window_t window) override;
    void moveFrame(const X11Client &client, const QRect &frame) override;

private:
    X11Connection &m_connection;
    X11Atoms m_atoms;
};
