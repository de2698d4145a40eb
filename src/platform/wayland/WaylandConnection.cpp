/*
 * Owns one client connection to a compositor. open() connects, makes the registry and does one
 * round trip, so the registry listener has recorded every global before callers ask for versions
 * or bind. After that, a socket notifier calls dispatchEvents() whenever the socket is readable.
 * dispatchEvents() reads and runs the queued events, flushes the requests the handlers made and
 * emits eventsDispatched(). On a failure, fail() disables the notifier and emits lost(). The
 * globals list follows the registry's add and remove events for the life of the connection.
 */
#include "platform/wayland/WaylandConnection.h"

#include <QFile>
#include <QSocketNotifier>

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

std::unique_ptr<WaylandConnection> WaylandConnection::open(const QString &name)
{
    // The name is put in the file-name encoding, the form a socket path takes.
    wl_display *display = wl_display_connect(QFile::encodeName(name).constData());
    if (!display) {
        std::cout << "Could not connect to the Wayland compositor " << name.toStdString() << ": "
                  << std::strerror(errno) << std::endl;
        return nullptr;
    }
    // Wrapped before the round trip, so the early return below disconnects through the destructor.
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
    // One round trip brings every global the compositor offers.
    if (wl_display_roundtrip(display) < 0) {
        std::cout << "Could not connect to the Wayland compositor " << name.toStdString() << ": "
                  << std::strerror(wl_display_get_error(display)) << std::endl;
        return nullptr;
    }
    return connection;
}

// The notifier watches the display's socket. It is owned through the unique_ptr, not as a Qt
// child.
WaylandConnection::WaylandConnection(wl_display *display)
    : m_display(display)
    , m_registry(wl_display_get_registry(display))
    , m_notifier(std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read))
{
    static const wl_registry_listener listener = {
        .global =
            [](void *data, wl_registry *, uint32_t name, const char *interface, uint32_t version) {
                // Each global is kept by its registry name, interface and offered version. A
                // second global of one interface is appended too, but global() finds the first.
                static_cast<WaylandConnection *>(data)->m_globals.append({ name, interface, version });
            },
        .global_remove =
            [](void *data, wl_registry *, uint32_t name) {
                // A removed global is forgotten, so version() reports 0 for it from then on.
                static_cast<WaylandConnection *>(data)->m_globals.removeIf(
                    [name](const Global &global) { return global.name == name; });
            },
    };
    wl_registry_add_listener(m_registry, &listener, this);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &WaylandConnection::dispatchEvents);
}

WaylandConnection::~WaylandConnection()
{
    // The notifier goes first, so it never watches a descriptor that disconnect has closed.
    m_notifier.reset();
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

// Matches by interface name, the key the registry announces globals by.
const WaylandConnection::Global *WaylandConnection::global(const wl_interface &interface) const
{
    const auto found = std::find_if(m_globals.cbegin(), m_globals.cend(),
        [&interface](const Global &global) { return global.interface == interface.name; });
    return found == m_globals.cend() ? nullptr : &*found;
}

uint32_t WaylandConnection::version(const wl_interface &interface) const
{
    const Global *offered = global(interface);
    return offered ? offered->version : 0;
}

void *WaylandConnection::bind(const wl_interface &interface, uint32_t version)
{
    const Global *offered = global(interface);
    return offered ? wl_registry_bind(m_registry, offered->name, &interface, version) : nullptr;
}

void WaylandConnection::flush()
{
    // A full socket takes the rest with the next flush; a closed one shows when reading.
    wl_display_flush(m_display);
}

// prepare_read refuses while events are already queued, so those are dispatched until it succeeds
// and this thread may read.
void WaylandConnection::dispatchEvents()
{
    // Events already read, while a round trip waited, go first.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0)
            return fail();
    }
    // Reads what the socket holds into the queue, then runs the handlers here.
    if (wl_display_read_events(m_display) < 0 || wl_display_dispatch_pending(m_display) < 0)
        return fail();
    // What the handlers asked in answer.
    flush();
    // Emitted once per readable burst and after the flush, so listeners see the whole burst's
    // effect at once.
    emit eventsDispatched();
}

void WaylandConnection::fail()
{
    std::cout << "Lost the connection to the Wayland compositor: " << std::strerror(wl_display_get_error(m_display))
              << std::endl;
    // Disabled so that a socket left readable after the error does not call dispatchEvents() over
    // and over.
    m_notifier->setEnabled(false);
    emit lost();
}
