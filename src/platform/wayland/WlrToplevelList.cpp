/*
 * Keeps the window list of a compositor offering zwlr_foreign_toplevel_manager_v1. The constructor
 * binds the manager and a seat, and each toplevel event gives announce() a new handle proxy. A
 * Handle record gathers that handle's app id and state. Each done event publishes the record's
 * toplevel, so a batch of property events shows up as one update, and closed hands the record to
 * forget(). activate, minimise and close send requests on the handle and flush them. After
 * finished the manager is gone, but handles already announced keep their events.
 */
#include "platform/wayland/WlrToplevelList.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>

namespace {

// Version 3 adds the parent, which the list does not use; 1 has all it does.
constexpr uint32_t newestWlrVersion = 3;

} // namespace

// Heap record whose address is the handle listener's data, owned by m_handles.
struct WlrToplevelList::Handle {
    WlrToplevelList *list;
    zwlr_foreign_toplevel_handle_v1 *proxy;
    // As the events since the last "done" left it.
    Toplevel toplevel;
};

// Any version is enough, since version 1 carries every event used here.
bool WlrToplevelList::isOffered(const WaylandConnection &connection)
{
    return connection.version(zwlr_foreign_toplevel_manager_v1_interface) > 0;
}

WlrToplevelList::WlrToplevelList(std::unique_ptr<WaylandConnection> compositor)
    : WaylandToplevelList(std::move(compositor))
{
    static const zwlr_foreign_toplevel_manager_v1_listener listener = {
        .toplevel
        = [](void *data, zwlr_foreign_toplevel_manager_v1 *,
              zwlr_foreign_toplevel_handle_v1 *proxy) { static_cast<WlrToplevelList *>(data)->announce(proxy); },
        // No new toplevels will come; those listed stay until each is closed.
        .finished =
            [](void *data, zwlr_foreign_toplevel_manager_v1 *manager) {
                // Destroyed and nulled inside the handler, so the destructor does not destroy it a
                // second time.
                zwlr_foreign_toplevel_manager_v1_destroy(manager);
                static_cast<WlrToplevelList *>(data)->m_manager = nullptr;
            },
    };
    WaylandConnection &wayland = connection();
    // For example, a compositor offering 1 is bound at 1, and one offering 5 at 3.
    const uint32_t version = std::min(newestWlrVersion, wayland.version(zwlr_foreign_toplevel_manager_v1_interface));
    m_manager = static_cast<zwlr_foreign_toplevel_manager_v1 *>(
        wayland.bind(zwlr_foreign_toplevel_manager_v1_interface, version));
    // The first seat, at version 1, used only by activate. It is null when the compositor offers
    // no seat.
    m_seat = static_cast<wl_seat *>(wayland.bind(wl_seat_interface, 1));
    // Listener data is `this`, which the toplevel handler turns back into the list.
    zwlr_foreign_toplevel_manager_v1_add_listener(m_manager, &listener, this);
    wayland.flush();
}

WlrToplevelList::~WlrToplevelList()
{
    for (const std::unique_ptr<Handle> &handle : m_handles)
        zwlr_foreign_toplevel_handle_v1_destroy(handle->proxy);
    if (m_seat)
        wl_seat_destroy(m_seat);
    if (m_manager)
        zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
}

void WlrToplevelList::announce(zwlr_foreign_toplevel_handle_v1 *proxy)
{
    static const zwlr_foreign_toplevel_handle_v1_listener listener = {
        .title = [](auto...) {},
        .app_id = [](void *data, zwlr_foreign_toplevel_handle_v1 *,
                      const char *appId) { static_cast<Handle *>(data)->toplevel.appId = QString::fromUtf8(appId); },
        .output_enter = [](auto...) {},
        .output_leave = [](auto...) {},
        .state =
            [](void *data, zwlr_foreign_toplevel_handle_v1 *, wl_array *states) {
                // The state event carries the full set of current states, so a flag missing from
                // the array is cleared.
                Toplevel &toplevel = static_cast<Handle *>(data)->toplevel;
                const auto *first = static_cast<const uint32_t *>(states->data);
                // The array size is in bytes: for example, 8 bytes hold two states.
                const auto *last = first + states->size / sizeof(uint32_t);
                toplevel.activated = std::find(first, last, ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) != last;
                toplevel.minimised = std::find(first, last, ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED) != last;
            },
        .done =
            [](void *data, zwlr_foreign_toplevel_handle_v1 *) {
                const auto *handle = static_cast<Handle *>(data);
                // Only done publishes; app_id and state events just change the record until then.
                handle->list->publish(handle->toplevel);
            },
        .closed =
            [](void *data, zwlr_foreign_toplevel_handle_v1 *) {
                auto *handle = static_cast<Handle *>(data);
                // forget() frees the record; nothing may use `handle` after this.
                handle->list->forget(handle);
            },
        .parent = [](auto...) {},
    };
    Toplevel toplevel;
    toplevel.id = nextId();
    // Fields other than id keep their defaults until the first done publishes them.
    auto handle = std::make_unique<Handle>(Handle { this, proxy, toplevel });
    zwlr_foreign_toplevel_handle_v1_add_listener(proxy, &listener, handle.get());
    m_handles.push_back(std::move(handle));
}

void WlrToplevelList::forget(Handle *handle)
{
    // Taken off the published list before the record is freed.
    remove(handle->toplevel.id);
    zwlr_foreign_toplevel_handle_v1_destroy(handle->proxy);
    std::erase_if(m_handles, [handle](const std::unique_ptr<Handle> &other) { return other.get() == handle; });
}

void WlrToplevelList::activate(quint32 id)
{
    const Handle *toplevel = find(m_handles, id);
    if (!toplevel)
        return;
    // Reads minimised as the handle's latest state event left it.
    if (toplevel->toplevel.minimised)
        zwlr_foreign_toplevel_handle_v1_unset_minimized(toplevel->proxy);
    // With no seat, the window is only unminimised and not activated.
    if (m_seat)
        zwlr_foreign_toplevel_handle_v1_activate(toplevel->proxy, m_seat);
    connection().flush();
}

void WlrToplevelList::minimise(quint32 id)
{
    if (const Handle *toplevel = find(m_handles, id)) {
        // The compositor's next state and done events report whether it took effect.
        zwlr_foreign_toplevel_handle_v1_set_minimized(toplevel->proxy);
        connection().flush();
    }
}

void WlrToplevelList::close(quint32 id)
{
    if (const Handle *toplevel = find(m_handles, id)) {
        // Only a request; the record stays until closed arrives.
        zwlr_foreign_toplevel_handle_v1_close(toplevel->proxy);
        connection().flush();
    }
}
