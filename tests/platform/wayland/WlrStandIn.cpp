/*
 * Serves the wlr foreign-toplevel manager protocol, at version 3, plus a bare wl_seat on top of
 * StandInCompositor, so that a client under test can list toplevels and send requests to them.
 * Each bound manager goes into m_managers and at once gets a handle for every toplevel that
 * already exists. Toplevels announced later reach every manager, while changes and closings reach
 * every handle filed under that toplevel's number. Minimise, activate and close requests become
 * text lines through record(). Resource destructors take managers and handles back out of both
 * containers.
 */
#include "StandInCompositor.h"

#include <QHash>

#include "wlr-foreign-toplevel-management-unstable-v1-server-protocol.h"

#include <wayland-server.h>

namespace {

// A wlroots compositor's foreign-toplevel list, with the seat activation names.
class WlrStandIn : public StandInCompositor {
public:
    // stop() runs while m_managers and m_handles still exist, and the resource destructors below
    // write into both of them.
    ~WlrStandIn() override { stop(); }

protected:
    void offerGlobals() override
    {
        wl_global_create(display(), &zwlr_foreign_toplevel_manager_v1_interface, 3, this, &WlrStandIn::bindManager);
        // The seat only needs to be something a client can bind and pass to activate, so its
        // resource gets no implementation or user data.
        wl_global_create(
            display(), &wl_seat_interface, 1, this, [](wl_client *client, void *, uint32_t version, uint32_t id) {
                wl_resource_create(client, &wl_seat_interface, int(version), id);
            });
    }

    void announce(const Toplevel &toplevel) override
    {
        for (wl_resource *manager : std::as_const(m_managers))
            announce(manager, toplevel);
    }

    void changed(const Toplevel &toplevel) override
    {
        // One handle per client that bound a manager, since announce files each under the same
        // number; a number never announced yields none.
        for (wl_resource *handle : m_handles.values(toplevel.number))
            send(handle, toplevel);
    }

    void gone(const Toplevel &toplevel) override
    {
        // Entries stay in m_handles until the client destroys the handle, whose destructor removes
        // them.
        for (wl_resource *handle : m_handles.values(toplevel.number))
            zwlr_foreign_toplevel_handle_v1_send_closed(handle);
    }

private:
    static void bindManager(wl_client *client, void *data, uint32_t version, uint32_t id)
    {
        // stop is ignored, so the manager keeps receiving new toplevels.
        static const struct zwlr_foreign_toplevel_manager_v1_interface implementation = {
            .stop = [](wl_client *, wl_resource *) {},
        };
        auto *compositor = static_cast<WlrStandIn *>(data);
        wl_resource *manager
            = wl_resource_create(client, &zwlr_foreign_toplevel_manager_v1_interface, int(version), id);
        // Dropping the destroyed manager keeps announce from sending to it.
        wl_resource_set_implementation(manager, &implementation, compositor, [](wl_resource *resource) {
            static_cast<WlrStandIn *>(wl_resource_get_user_data(resource))->m_managers.removeOne(resource);
        });
        compositor->m_managers << manager;
        // A manager bound after toplevels exist catches up here with one handle each.
        for (const Toplevel &toplevel : compositor->toplevels())
            compositor->announce(manager, toplevel);
    }

    void announce(wl_resource *manager, const Toplevel &toplevel)
    {
        static const struct zwlr_foreign_toplevel_handle_v1_interface implementation = {
            .set_maximized = [](wl_client *, wl_resource *) {},
            .unset_maximized = [](wl_client *, wl_resource *) {},
            .set_minimized = [](wl_client *, wl_resource *handle) { recordOf(handle, "set_minimized"); },
            .unset_minimized = [](wl_client *, wl_resource *handle) { recordOf(handle, "unset_minimized"); },
            .activate = [](wl_client *, wl_resource *handle,
                            wl_resource *seat) { recordOf(handle, seat ? "activate" : "activate without a seat"); },
            .close = [](wl_client *, wl_resource *handle) { recordOf(handle, "close"); },
            .set_rectangle = [](wl_client *, wl_resource *, wl_resource *, int32_t, int32_t, int32_t, int32_t) {},
            .destroy = [](wl_client *, wl_resource *handle) { wl_resource_destroy(handle); },
            .set_fullscreen = [](wl_client *, wl_resource *, wl_resource *) {},
            .unset_fullscreen = [](wl_client *, wl_resource *) {},
        };
        // Id 0 makes a server-created object, and it takes the manager's version, e.g. 3, so the
        // handle matches what the client bound.
        wl_resource *handle = wl_resource_create(wl_resource_get_client(manager),
            &zwlr_foreign_toplevel_handle_v1_interface, wl_resource_get_version(manager), 0);
        wl_resource_set_implementation(handle, &implementation, this, [](wl_resource *resource) {
            auto *compositor = static_cast<WlrStandIn *>(wl_resource_get_user_data(resource));
            // key() searches for the number this handle was filed under, and remove(key, value)
            // drops only this handle, so other clients' handles of the same toplevel stay.
            compositor->m_handles.remove(compositor->m_handles.key(resource), resource);
        });
        m_handles.insert(toplevel.number, handle);
        // The toplevel event introduces the new handle to the client before any event is sent on
        // it.
        zwlr_foreign_toplevel_manager_v1_send_toplevel(manager, handle);
        zwlr_foreign_toplevel_handle_v1_send_app_id(handle, toplevel.appId.toUtf8().constData());
        send(handle, toplevel);
    }

    static void send(wl_resource *handle, const Toplevel &toplevel)
    {
        // The title carries the appId, the same string as app_id.
        zwlr_foreign_toplevel_handle_v1_send_title(handle, toplevel.appId.toUtf8().constData());
        wl_array states;
        wl_array_init(&states);
        // Each call appends one 32-bit state, so Activated and Minimised together give an 8-byte
        // array.
        const auto add
            = [&states](uint32_t state) { *static_cast<uint32_t *>(wl_array_add(&states, sizeof state)) = state; };
        if (toplevel.states & Activated)
            add(ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED);
        if (toplevel.states & Minimised)
            add(ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED);
        zwlr_foreign_toplevel_handle_v1_send_state(handle, &states);
        wl_array_release(&states);
        // done closes the batch of title and state, plus app_id on the first announce, so the
        // client applies them together.
        zwlr_foreign_toplevel_handle_v1_send_done(handle);
    }

    static void recordOf(wl_resource *handle, const char *request)
    {
        auto *compositor = static_cast<WlrStandIn *>(wl_resource_get_user_data(handle));
        // If no toplevel matches the handle's number, the line names "(gone)", e.g. "close
        // (gone)".
        const Toplevel *toplevel = compositor->toplevel(compositor->m_handles.key(handle));
        compositor->record(
            QLatin1String(request) + QLatin1Char(' ') + (toplevel ? toplevel->appId : QStringLiteral("(gone)")));
    }

    QList<wl_resource *> m_managers;
    // Each client's handle of each toplevel, by its number.
    QMultiHash<int, wl_resource *> m_handles;
};

} // namespace

std::unique_ptr<StandInCompositor> StandInCompositor::wlr()
{
    return std::make_unique<WlrStandIn>();
}
