#pragma once

#include "platform/WindowList.h"

class X11Connection;

// Client windows of _NET_CLIENT_LIST_STACKING, moved with _NET_MOVERESIZE_WINDOW.
class X11WindowList : public WindowList {
public:
    explicit X11WindowList(X11Connection &connection);

    QList<ListedWindow> onScreenWindows() const override;
    void moveWindow(quint32 number, const QRectF &frame) override;

private:
    X11Connection &m_connection;
};
