#include "platform/x11/X11WindowList.h"

#include "platform/x11/X11ClientConnection.h"
#include "platform/x11/X11ClientList.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t allDesktops = 0xFFFFFFFF;

// The server counts device pixels, the program Qt's logical points.
double scale()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

} // namespace

X11WindowList::X11WindowList(X11ClientList &clients)
    : m_clients(clients)
{
}

QList<ListedWindow> X11WindowList::onScreenWindows() const
{
    const X11Atoms &atoms = m_clients.atoms();
    const std::optional<uint32_t> currentDesktop = m_clients.currentDesktop();
    const double ratio = scale();
    QList<ListedWindow> result;
    for (const xcb_window_t window : m_clients.stacking()) {
        const X11Client *client = m_clients.client(window);
        if (!client || client->isHidden(atoms))
            continue;
        const bool elsewhere = currentDesktop && client->desktop && *client->desktop != allDesktops
            && *client->desktop != *currentDesktop;
        if (elsewhere)
            continue;
        ListedWindow listed;
        listed.number = window;
        if (client->processId)
            listed.ownerProcessId = client->processId;
        listed.layer = client->layer(atoms);
        if (!client->windowClass.isEmpty())
            listed.ownerName = client->windowClass;
        const QRect frame = client->frame();
        listed.bounds = QRectF(frame.x() / ratio, frame.y() / ratio, frame.width() / ratio, frame.height() / ratio);
        result.append(listed);
    }
    return result;
}

void X11WindowList::moveWindow(quint32 number, const QRectF &frame)
{
    const X11Client *client = m_clients.client(number);
    if (!client)
        return;
    const double ratio = scale();
    const auto device = [ratio](double points) { return int(std::lround(points * ratio)); };
    m_clients.connection().moveFrame(
        *client, QRect(device(frame.x()), device(frame.y()), std::max(0, device(frame.width())),
                       std::max(0, device(frame.height()))));
}
