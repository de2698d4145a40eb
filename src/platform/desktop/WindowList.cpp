/*
 * Makes the desktop's window list: X11's client list where the process has a shared X connection,
 * else a list that has no windows.
 */
#include "platform/desktop/WindowList.h"

#include "platform/x11/X11ClientList.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowList.h"

#include <memory>

namespace {

// Used where there is no X connection: it lists no window and ignores every move.
class NoWindowList : public WindowList {
public:
    QList<ListedWindow> onScreenWindows() const override { return {}; }
    void moveWindow(quint32, const QRectF &) override {}
};

} // namespace

std::unique_ptr<WindowList> WindowList::createDesktop()
{
    if (X11Connection *connection = X11Connection::shared())
        return std::make_unique<X11WindowList>(connection->clientList());
    return std::make_unique<NoWindowList>();
}
