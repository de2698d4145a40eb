/*
 * Keeps a local copy of the root's lists and of each managed client, driven by the connection's
 * events. handleEvent() applies values an event carries, or marks root fields and client fields as
 * stale. update() runs after each batch and reads what is marked in as few calls as it can. It
 * then rebuilds the recently-active order and emits changed() only when something differs from the
 * values before the update. applyClientList() starts and stops watching clients as they join or
 * leave _NET_CLIENT_LIST. The icon cache is emptied per window when its icon changes or it leaves.
 */
#include "platform/x11/X11ClientList.h"

#include "platform/x11/X11ClientConnection.h"

#include <QSet>

#include <algorithm>

namespace {

// The high bit of response_type marks an event sent with SendEvent; it is masked off to get the
// event's kind.
constexpr uint8_t syntheticFlag = 0x80;

} // namespace

// Every root field starts stale, so the first update() reads the whole root and then every listed
// client.
X11ClientList::X11ClientList(X11ClientConnection &connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_staleRoot(X11Root::allFields)
{
    // Watching before reading means no root change can fall between the read and the start of the
    // watch.
    m_connection.watchRoot();
    update();
}

X11ClientList::~X11ClientList() = default;

const X11Atoms &X11ClientList::atoms() const
{
    return m_connection.atoms();
}

const X11Client *X11ClientList::client(xcb_window_t window) const
{
    // find() changes nothing; the cast only lets the const lookup share it.
    return const_cast<X11ClientList *>(this)->find(window);
}

X11Client *X11ClientList::find(xcb_window_t window)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [window](const X11Client &client) { return client.window == window; });
    return it == m_clients.end() ? nullptr : &*it;
}

X11Client *X11ClientList::findByFrame(xcb_window_t frame)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [frame](const X11Client &client) { return client.frameWindow == frame; });
    return it == m_clients.end() ? nullptr : &*it;
}

QIcon X11ClientList::icon(xcb_window_t window)
{
    if (const auto it = m_icons.constFind(window); it != m_icons.constEnd())
        return *it;
    // Windows that are not listed get a null icon and no cache entry. A null icon that was read is
    // cached too, so a window without one is not asked again.
    if (!find(window))
        return {};
    const QIcon icon = m_connection.readIcon(window);
    m_icons.insert(window, icon);
    return icon;
}

void X11ClientList::handleEvent(const xcb_generic_event_t *event)
{
    const X11Atoms &atoms = m_connection.atoms();
    switch (event->response_type & ~syntheticFlag) {
    case XCB_PROPERTY_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        const xcb_atom_t atom = notify->atom;
        // Only the root window carries the lists, the active window and the desktop.
        if (!find(notify->window)) {
            if (atom == atoms.clientList)
                m_staleRoot |= X11Root::ClientList;
            else if (atom == atoms.clientListStacking)
                m_staleRoot |= X11Root::Stacking;
            else if (atom == atoms.activeWindow)
                m_staleRoot |= X11Root::ActiveWindow;
            else if (atom == atoms.currentDesktop)
                m_staleRoot |= X11Root::CurrentDesktop;
            return;
        }
        if (atom == atoms.wmIcon) {
            // Only a cached icon changes what callers saw, so only a removal counts as a change.
            m_changedByEvents |= m_icons.remove(notify->window) > 0;
            return;
        }
        // Both application-name properties map to the ApplicationId field, so a change in either
        // rereads it.
        const QList<std::pair<xcb_atom_t, X11Client::Field>> fields{
            {atoms.wmClass, X11Client::Class},         {atoms.wmPid, X11Client::ProcessId},
            {atoms.wmWindowType, X11Client::WindowType}, {atoms.wmState, X11Client::State},
            {atoms.icccmState, X11Client::IcccmState}, {atoms.wmDesktop, X11Client::Desktop},
            {atoms.frameExtents, X11Client::FrameExtents},
            {atoms.gtkApplicationId, X11Client::ApplicationId}, {atoms.kdeDesktopFile, X11Client::ApplicationId},
        };
        for (const auto &[fieldAtom, field] : fields) {
            if (atom == fieldAtom)
                m_staleClients[notify->window] |= field;
        }
        return;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        // Only the window's own StructureNotify report is used; copies reported to a parent that
        // watches its substructure are skipped.
        if (notify->event != notify->window)
            return;
        X11Client *client = find(notify->window);
        if (!client) {
            // A window manager may move a frame with no word to its client,
            // as when it grows a window, resizing the client before the frame.
            if (X11Client *framed = findByFrame(notify->window))
                m_staleClients[framed->window] |= X11Client::Geometry;
            return;
        }
        // The window manager tells a move in root coordinates of the
        // window's outer corner (a synthetic event); the server tells a
        // resize relative to the frame, so the position is read again.
        if (event->response_type & syntheticFlag) {
            // Example: x = 100 with border_width 2 puts the client area's corner at 102.
            const int border = notify->border_width;
            const QRect geometry(notify->x + border, notify->y + border, notify->width, notify->height);
            if (client->geometry != geometry) {
                client->geometry = geometry;
                m_changedByEvents = true;
            }
        } else {
            m_staleClients[notify->window] |= X11Client::Geometry;
        }
        return;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
        // A new parent means a new frame and a new position relative to the root, so both are read
        // again.
        if (notify->event == notify->window && find(notify->window))
            m_staleClients[notify->window] |= X11Client::Frame | X11Client::Geometry;
        return;
    }
    default:
        return;
    }
}

void X11ClientList::update()
{
    // With nothing marked and no value taken from an event, there is nothing to read or to report.
    if (!m_staleRoot && m_staleClients.isEmpty() && !m_changedByEvents)
        return;
    // Snapshots taken before reading, to decide at the end whether changed() is due.
    const X11Root rootBefore = m_root;
    const QList<X11Client> clientsBefore = m_clients;
    const bool changedByEvents = std::exchange(m_changedByEvents, false);

    if (m_staleRoot) {
        // The stale set is cleared as it is handed over. The client list is applied only when its
        // contents changed, because applying adds and drops watches.
        m_connection.readRoot(m_root, std::exchange(m_staleRoot, {}));
        if (m_root.clients != rootBefore.clients)
            applyClientList();
    }
    readStaleClients();
    // A new frame is watched before its client's place is read again, so
    // that no move of it falls between the two.
    readStaleClients();
    // Runs on every update so that windows that left drop out and the new active window moves to
    // the front.
    updateRecentlyActive();
    if (changedByEvents || m_root != rootBefore || m_clients != clientsBefore)
        emit changed();
}

void X11ClientList::readStaleClients()
{
    QList<X11ClientConnection::ClientRead> reads;
    QList<xcb_window_t> framesBefore;
    for (auto it = m_staleClients.cbegin(); it != m_staleClients.cend(); ++it) {
        // Marks for windows that have left the list are dropped.
        if (X11Client *client = find(it.key())) {
            reads.append({client, it.value()});
            framesBefore.append(client->frameWindow);
        }
    }
    // Cleared before reading so the Geometry marks added below collect in a fresh set, for the
    // second pass in update().
    m_staleClients.clear();
    if (reads.isEmpty())
        return;
    m_connection.readClients(reads);
    for (qsizetype i = 0; i < reads.size(); ++i) {
        const X11Client &client = *reads.at(i).client;
        // The client's own watch tells of a window the manager did not reparent.
        if (client.frameWindow == framesBefore.at(i) || client.frameWindow == client.window)
            continue;
        // A frame that is newly watched gets its client's geometry read again, because a move made
        // before the watch began sent no event here.
        m_connection.watchFrame(client.frameWindow);
        m_staleClients[client.window] |= X11Client::Geometry;
    }
}

void X11ClientList::applyClientList()
{
    // A set, so each listed window is looked up once rather than scanned for.
    const QSet<xcb_window_t> listed(m_root.clients.cbegin(), m_root.clients.cend());
    QList<X11Client> kept;
    for (const X11Client &client : std::as_const(m_clients)) {
        if (listed.contains(client.window)) {
            kept.append(client);
        } else {
            // A window leaving the list loses its watch, its pending reads and its cached icon.
            m_connection.watchClient(client.window, false);
            m_staleClients.remove(client.window);
            m_icons.remove(client.window);
        }
    }
    QList<X11Client> ordered;
    ordered.reserve(m_root.clients.size());
    // The new list follows _NET_CLIENT_LIST's order; known clients keep the values already read.
    for (const xcb_window_t window : std::as_const(m_root.clients)) {
        const auto it = std::find_if(kept.cbegin(), kept.cend(),
                                     [window](const X11Client &client) { return client.window == window; });
        if (it != kept.cend()) {
            ordered.append(*it);
            continue;
        }
        // Watched before it is read, so no change falls between the two.
        m_connection.watchClient(window, true);
        // A new client keeps default values until readStaleClients() fills in every field.
        X11Client client;
        client.window = window;
        ordered.append(client);
        m_staleClients.insert(window, X11Client::allFields);
    }
    m_clients = ordered;
}

// Builds the order from four sources, each window once: the active window, the previous order, the
// stacking list from the top, then clients in mapping order. Example: active B, previous order [A,
// B], stacking [C, A, B] bottom first, gives [B, A, C]. Windows no longer listed drop out, because
// find() fails for them.
void X11ClientList::updateRecentlyActive()
{
    QList<xcb_window_t> order;
    order.reserve(m_clients.size());
    if (find(m_root.activeWindow))
        order.append(m_root.activeWindow);
    for (const xcb_window_t window : std::as_const(m_recentlyActive)) {
        if (!order.contains(window) && find(window))
            order.append(window);
    }
    // Stacking is stored bottom-most first, so it is walked in reverse.
    for (auto it = m_root.stacking.crbegin(); it != m_root.stacking.crend(); ++it) {
        if (!order.contains(*it) && find(*it))
            order.append(*it);
    }
    for (const X11Client &client : std::as_const(m_clients)) {
        if (!order.contains(client.window))
            order.append(client.window);
    }
    m_recentlyActive = order;
}
