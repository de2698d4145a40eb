/*
 * Simulates an X server for the client-list code. The test edits `root`, `windows` and `icons` as
 * the server's state, and the read methods copy only the requested fields into the caller's
 * structures, counting one round trip per call. Requests to watch, activate, iconify, close or
 * move only append a line to `log`. map and unmap change the root lists the way a window manager
 * would, and the static helpers build the raw events that deliverEvents passes to an X11ClientList
 * before it calls update.
 */
#pragma once

#include "platform/x11/X11ClientConnection.h"
#include "platform/x11/X11ClientList.h"

#include <QHash>
#include <QStringList>

// An X server a test scripts: the root's and the windows' properties as the
// server holds them, the events it sends, and a log of everything asked of it.
// Each read is one round trip, counted in `roundTrips`.
class FakeX11ClientConnection : public X11ClientConnection {
public:
    static constexpr xcb_window_t rootWindow = 1;

    X11Root root;
    QHash<xcb_window_t, X11Client> windows;
    QHash<xcb_window_t, QIcon> icons;
    int roundTrips = 0;
    // "read 3 ff", "watch 3", "watch frame 4", "activate 3", ...
    QStringList log;

    FakeX11ClientConnection()
    {
        // Each atom gets its own number, counting up from 100 in list order, so no two atoms
        // compare equal and property events can name them.
        xcb_atom_t next = 100;
        for (xcb_atom_t *atom : {&m_atoms.clientList, &m_atoms.clientListStacking, &m_atoms.activeWindow,
                                 &m_atoms.currentDesktop, &m_atoms.wmPid, &m_atoms.wmWindowType, &m_atoms.wmState,
                                 &m_atoms.icccmState, &m_atoms.wmDesktop, &m_atoms.frameExtents, &m_atoms.wmIcon,
                                 &m_atoms.typeNormal, &m_atoms.typeDialog, &m_atoms.typeDesktop, &m_atoms.typeDock,
                                 &m_atoms.stateHidden, &m_atoms.stateSkipTaskbar, &m_atoms.stateAbove,
                                 &m_atoms.stateBelow, &m_atoms.gtkApplicationId, &m_atoms.kdeDesktopFile})
            *atom = next++;
    }

    // A normal window of a client, mapped on top and made active, as a window manager would.
    void map(xcb_window_t window, const QString &windowClass, qint64 processId, QRect geometry = {0, 0, 300, 200})
    {
        X11Client client;
        client.window = window;
        // For the class "Editor" the instance is "editor".
        client.instance = windowClass.toLower();
        client.windowClass = windowClass;
        client.processId = processId;
        client.windowTypes = {m_atoms.typeNormal};
        // ICCCM state 1 is NormalState, which marks the window as shown.
        client.icccmState = 1;
        client.geometry = geometry;
        // The window starts out as its own frame.
        client.frameWindow = window;
        windows.insert(window, client);
        // Appended to both lists, so the newest window comes last, at the top of the stacking
        // order.
        root.clients.append(window);
        root.stacking.append(window);
        root.activeWindow = window;
    }
    void unmap(xcb_window_t window)
    {
        windows.remove(window);
        root.clients.removeAll(window);
        root.stacking.removeAll(window);
        // activeWindow is cleared only when the active window goes; unmapping any other window
        // leaves it as it was.
        if (root.activeWindow == window)
            root.activeWindow = XCB_WINDOW_NONE;
    }

    static xcb_property_notify_event_t propertyNotify(xcb_window_t window, xcb_atom_t atom)
    {
        xcb_property_notify_event_t event{};
        event.response_type = XCB_PROPERTY_NOTIFY;
        event.window = window;
        event.atom = atom;
        return event;
    }
    static xcb_reparent_notify_event_t reparentNotify(xcb_window_t window, xcb_window_t parent)
    {
        xcb_reparent_notify_event_t event{};
        event.response_type = XCB_REPARENT_NOTIFY;
        // event and window are both the client, as for a notice delivered to the window itself.
        event.event = window;
        event.window = window;
        event.parent = parent;
        return event;
    }
    static xcb_configure_notify_event_t configureNotify(xcb_window_t window, QRect geometry, bool synthetic,
                                                        uint16_t border = 0)
    {
        xcb_configure_notify_event_t event{};
        event.border_width = border;
        // The 0x80 bit of response_type marks the event as sent through SendEvent, the way X flags
        // synthetic events.
        event.response_type = XCB_CONFIGURE_NOTIFY | (synthetic ? 0x80 : 0);
        event.event = window;
        event.window = window;
        // X reports the position of the border's outer corner, so the border is subtracted: a
        // geometry at 10,20 with border 2 gives 8,18.
        event.x = int16_t(geometry.x() - border);
        event.y = int16_t(geometry.y() - border);
        event.width = uint16_t(geometry.width());
        event.height = uint16_t(geometry.height());
        return event;
    }

    const X11Atoms &atoms() const override { return m_atoms; }
    void watchRoot() override { log << QStringLiteral("watch root"); }
    void watchClient(xcb_window_t window, bool watch) override
    {
        // Logs "watch 3" or "unwatch 3" for window 3.
        log << QStringLiteral("%1 %2").arg(watch ? "watch" : "unwatch").arg(window);
    }
    void watchFrame(xcb_window_t frame) override { log << QStringLiteral("watch frame %1").arg(frame); }
    void readRoot(X11Root &target, X11Root::Fields fields) override
    {
        ++roundTrips;
        // Only the requested fields are copied; the other fields in target keep whatever they
        // held.
        if (fields & X11Root::ClientList)
            target.clients = root.clients;
        if (fields & X11Root::Stacking)
            target.stacking = root.stacking;
        if (fields & X11Root::ActiveWindow)
            target.activeWindow = root.activeWindow;
        if (fields & X11Root::CurrentDesktop)
            target.currentDesktop = root.currentDesktop;
    }
    void readClients(const QList<ClientRead> &reads) override
    {
        // The whole batch counts as one round trip, however many clients it reads.
        ++roundTrips;
        for (const ClientRead &read : reads) {
            // Every read is logged, even one for a window the server does not have, with the field
            // mask in hexadecimal.
            log << QStringLiteral("read %1 %2").arg(read.client->window).arg(uint(read.fields), 0, 16);
            const auto it = windows.constFind(read.client->window);
            // A window missing from `windows` leaves the caller's client unchanged.
            if (it == windows.constEnd())
                continue;
            X11Client &client = *read.client;
            if (read.fields & X11Client::Class) {
                client.instance = it->instance;
                client.windowClass = it->windowClass;
            }
            if (read.fields & X11Client::ProcessId)
                client.processId = it->processId;
            // The application id and the desktop file are read together as one field.
            if (read.fields & X11Client::ApplicationId) {
                client.applicationId = it->applicationId;
                client.desktopFile = it->desktopFile;
            }
            if (read.fields & X11Client::WindowType)
                client.windowTypes = it->windowTypes;
            if (read.fields & X11Client::State)
                client.states = it->states;
            if (read.fields & X11Client::IcccmState)
                client.icccmState = it->icccmState;
            if (read.fields & X11Client::Desktop)
                client.desktop = it->desktop;
            if (read.fields & X11Client::FrameExtents)
                client.frameExtents = it->frameExtents;
            if (read.fields & X11Client::Geometry)
                client.geometry = it->geometry;
            if (read.fields & X11Client::Frame)
                client.frameWindow = it->frameWindow;
        }
    }
    QIcon readIcon(xcb_window_t window) override
    {
        ++roundTrips;
        // A window with no icon set yields a null QIcon.
        return icons.value(window);
    }
    void activate(xcb_window_t window) override { log << QStringLiteral("activate %1").arg(window); }
    void iconify(xcb_window_t window) override { log << QStringLiteral("iconify %1").arg(window); }
    void close(xcb_window_t window) override { log << QStringLiteral("close %1").arg(window); }
    void moveFrame(const X11Client &client, const QRect &frame) override
    {
        log << QStringLiteral("move %1 %2,%3 %4x%5")
                   .arg(client.window)
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height());
    }

private:
    X11Atoms m_atoms;
};

// The events of one burst, then the list's update at its end, as the connection delivers them.
template <typename... Events>
void deliverEvents(X11ClientList &list, const Events &...events)
{
    (list.handleEvent(reinterpret_cast<const xcb_generic_event_t *>(&events)), ...);
    // update runs once, after every event of the burst has been handled in argument order.
    list.update();
}
