#pragma once

#include "platform/desktop/WindowList.h"

class X11ClientList;

// The windows of _NET_CLIENT_LIST_STACKING as the client list keeps them,
// moved with _NET_MOVERESIZE_WINDOW.
class X11WindowList : public WindowList {
public:
    explicit X11WindowList(X11ClientList &clients);

    QList<ListedWindow> onScreenWindows() const override;
    void moveWindow(quint32 number, const QRectF &frame) override;

private:
    X11ClientList &m_clients;
};
