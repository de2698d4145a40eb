/*
 * Opens and owns the program's single xcb connection for the display named by DISPLAY. It interns
 * the EWMH atoms and caches other atoms by name. A socket notifier drains the events xcb has read
 * and re-emits them one by one, followed by a signal once the batch is done. The client list built
 * on first use takes each event in handleEvent() and runs update() once per batch.
 */
#include "platform/x11/X11Connection.h"

#include "platform/x11/X11ClientList.h"
#include "platform/x11/XcbClientConnection.h"
#include "platform/x11/XcbReply.h"

#include <QSocketNotifier>

#include <cstdlib>

X11Connection *X11Connection::shared()
{
    // Never destroyed: the server closes the connection when the process ends.
    static X11Connection *const instance = []() -> X11Connection * {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return nullptr;
        int screenNumber = 0;
        // A null name makes xcb use DISPLAY and report the default screen in screenNumber.
        xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection)) {
            // xcb_connect returns an object even on failure, and that object must still be
            // released.
            xcb_disconnect(connection);
            return nullptr;
        }
        auto *made = new X11Connection(connection, screenNumber);
        if (!made->internAtoms()) {
            delete made;
            return nullptr;
        }
        return made;
    }();
    return instance;
}

bool X11Connection::answers(const QByteArray &name)
{
    // Opened only to test the connection and closed again at once; no screen number is asked for.
    xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
    const bool open = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return open;
}

X11Connection::X11Connection(xcb_connection_t *connection, int screenNumber)
    : m_connection(connection)
    , m_screenNumber(screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // A screen number beyond the server's screens leaves m_root as XCB_WINDOW_NONE, which
    // internAtoms() then refuses.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem > 0)
        m_root = screens.data->root;
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Connection::dispatchEvents);
}

X11Connection::~X11Connection()
{
    // The notifier watches the connection's socket, so it goes before the connection closes.
    delete m_notifier;
    // m_ewmh.connection is non-null only after the atoms were interned, so only then is there
    // anything to wipe.
    if (m_ewmh.connection)
        xcb_ewmh_connection_wipe(&m_ewmh);
    xcb_disconnect(m_connection);
}

bool X11Connection::internAtoms()
{
    if (m_root == XCB_WINDOW_NONE)
        return false;
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(m_connection, &m_ewmh);
    if (!xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr)) {
        m_ewmh.connection = nullptr;
        return false;
    }
    return true;
}

xcb_atom_t X11Connection::atom(const char *name)
{
    const QByteArray key(name);
    if (const auto it = m_atoms.constFind(key); it != m_atoms.constEnd())
        return *it;
    // only_if_exists is 0, so the server creates an unknown name. NONE therefore means the request
    // failed, and failures are not cached, so a later call asks again.
    const XcbReply<xcb_intern_atom_reply_t> reply = xcbReply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(key.size()), key.constData()), &xcb_intern_atom_reply);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (atom != XCB_ATOM_NONE)
        m_atoms.insert(key, atom);
    return atom;
}

void X11Connection::selectRootEvents(uint32_t mask)
{
    // Returns when the mask adds no new bits, saving a request. Otherwise the stored union is
    // sent, because the request replaces the whole mask.
    if ((m_rootEventMask | mask) == m_rootEventMask)
        return;
    m_rootEventMask |= mask;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &m_rootEventMask);
    flush();
}

std::optional<xcb_query_pointer_reply_t> X11Connection::queryPointer()
{
    const XcbReply<xcb_query_pointer_reply_t> reply =
        xcbReply(m_connection, xcb_query_pointer(m_connection, m_root), &xcb_query_pointer_reply);
    // Waiting for the reply can make xcb read events off the socket, which then leaves the
    // notifier nothing to signal.
    dispatchQueuedEvents();
    if (!reply)
        return std::nullopt;
    return *reply;
}

void X11Connection::flush() const
{
    xcb_flush(m_connection);
}

void X11Connection::dispatchEvents()
{
    bool any = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        any = true;
        emit eventReceived(event);
        // xcb allocates each event with malloc, and handlers must not keep the pointer past the
        // signal.
        std::free(event);
    }
    if (any)
        emit eventsDispatched();
}

// The list holds a reference to the client connection. That member is declared first, so it is
// destroyed after the list.
X11ClientList &X11Connection::clientList()
{
    if (!m_clientList) {
        m_clientConnection = std::make_unique<XcbClientConnection>(*this);
        m_clientList = std::make_unique<X11ClientList>(*m_clientConnection);
        connect(this, &X11Connection::eventReceived, m_clientList.get(), &X11ClientList::handleEvent);
        connect(this, &X11Connection::eventsDispatched, m_clientList.get(), &X11ClientList::update);
    }
    return *m_clientList;
}

void X11Connection::dispatchQueuedEvents()
{
    // From the event loop, so that handlers never run inside a caller that is
    // still collecting replies.
    QMetaObject::invokeMethod(this, &X11Connection::dispatchEvents, Qt::QueuedConnection);
}
