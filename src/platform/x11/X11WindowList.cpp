/*
 * Lists the windows the client list knows, in the order its stacking list gives them, and moves
 * them. Windows that are hidden or on another desktop are skipped. Each frame is turned from the
 * server's device pixels into logical points for the caller, and a requested frame is turned back
 * into device pixels before it is sent through the client connection.
 */
#include "platform/x11/X11WindowList.h"

#include "platform/desktop/ScreenCoordinates.h"
#include "platform/x11/X11ClientConnection.h"
#include "platform/x11/X11ClientList.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// The server counts device pixels, the program Qt's logical points, each
// display at its own ratio. A window goes by the display at its centre.
QRectF fromDevicePixels(const QRect &frame)
{
    // With no display under the frame's centre, the frame is returned in device pixels as it is.
    const QScreen *screen = ScreenCoordinates::screenAtDevicePixel(QRectF(frame).center());
    if (!screen)
        return frame;
    return QRectF(ScreenCoordinates::fromDevicePixels(frame.topLeft(), screen),
        QSizeF(frame.size()) / screen->devicePixelRatio());
}

QRect toDevicePixels(const QRectF &frame)
{
    // The display is found from the logical centre, with the primary display as the fallback;
    // without a QGuiApplication the frame passes through unscaled.
    const QScreen *screen = qGuiApp ? QGuiApplication::screenAt(frame.center().toPoint()) : nullptr;
    if (!screen && qGuiApp)
        screen = QGuiApplication::primaryScreen();
    const QRectF device = screen ? ScreenCoordinates::toDevicePixels(frame, screen) : frame;
    // Each value is rounded on its own, so 10.5 becomes 11. Width and height never go below zero.
    const auto pixels = [](double value) { return int(std::lround(value)); };
    return QRect(pixels(device.x()), pixels(device.y()), std::max(0, pixels(device.width())),
        std::max(0, pixels(device.height())));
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
    QList<ListedWindow> result;
    for (const xcb_window_t window : m_clients.stacking()) {
        const X11Client *client = m_clients.client(window);
        if (!client || client->isHidden(atoms))
            continue;
        // A window counts as here when the current desktop is unknown, the window names no
        // desktop, or it is on all desktops.
        const bool elsewhere = currentDesktop && client->desktop && *client->desktop != X11Root::allDesktops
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
        listed.bounds = fromDevicePixels(client->frame());
        result.append(listed);
    }
    return result;
}

void X11WindowList::moveWindow(quint32 number, const QRectF &frame)
{
    const X11Client *client = m_clients.client(number);
    // A number the client list does not know is ignored.
    if (!client)
        return;
    m_clients.connection().moveFrame(*client, toDevicePixels(frame));
}
