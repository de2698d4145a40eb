/*
 * Keeps the compositor's window list through org_kde_plasma_window_management. The constructor
 * binds the global, and each window_with_uuid event makes announce() ask for that window's proxy
 * and give it a Window record. The record gathers app id, state and process id from the window's
 * events. It publishes the toplevel to the base list once initial_state has marked it complete,
 * and again on every later change. An unmapped event hands the record to forget(), which drops it
 * from the list and destroys its proxy. activate, minimise and close look the id up among the
 * records and send one request, flushed at once.
 */
#include "platform/wayland/PlasmaToplevelList.h"

#include "plasma-window-management-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>

namespace {

// Windows are announced by their uuid from version 13 on.
constexpr uint32_t oldestVersion = 13;
// The highest version bound: a compositor offering 18 is bound at 16, one offering 14 at 14.
constexpr uint32_t newestPlasmaVersion = 16;

} // namespace

// One record per announced window: the list it reports to, the proxy its events come from, and the
// toplevel as its events have left it. Its address is the listener's data, so it lives on the
// heap, owned by m_windows.
struct PlasmaToplevelList::Window {
    PlasmaToplevelList *list;
    org_kde_plasma_window *proxy;
    Toplevel toplevel;
    // Listed once KWin has sent all it knows of the window.
    bool complete = false;

    // Before initial_state the fields may be half filled, so changes are only gathered. After it,
    // each event republishes the whole toplevel, which publish() ignores when nothing differs.
    void changed()
    {
        if (complete)
            list->publish(toplevel);
    }
};

// An absent global reports version 0, so it fails this test like any version older than 13.
bool PlasmaToplevelList::isOffered(const WaylandConnection &connection)
{
    return connection.version(org_kde_plasma_window_management_interface) >= oldestVersion;
}

PlasmaToplevelList::PlasmaToplevelList(std::unique_ptr<WaylandConnection> compositor)
    : WaylandToplevelList(std::move(compositor))
{
    // Static, because the proxy keeps a pointer to it for as long as it lives. Events that are not
    // needed get handlers that do nothing.
    static const org_kde_plasma_window_management_listener listener = {
        .show_desktop_changed = [](auto...) {},
        // Before version 13 only; the uuid names the window from then on.
        .window = [](auto...) {},
        .stacking_order_changed = [](auto...) {},
        .stacking_order_uuid_changed = [](auto...) {},
        .window_with_uuid =
            [](void *data, org_kde_plasma_window_management *management, uint32_t, const char *uuid) {
                // `data` is the `this` given to add_listener below. The uuid is turned into a
                // proxy for that window.
                static_cast<PlasmaToplevelList *>(data)->announce(
                    org_kde_plasma_window_management_get_window_by_uuid(management, uuid));
            },
    };
    WaylandConnection &wayland = connection();
    const uint32_t version = std::min(newestPlasmaVersion, wayland.version(org_kde_plasma_window_management_interface));
    m_management = static_cast<org_kde_plasma_window_management *>(
        wayland.bind(org_kde_plasma_window_management_interface, version));
    org_kde_plasma_window_management_add_listener(m_management, &listener, this);
    // The bind is only queued until flushed. The window events then arrive through the
    // connection's own dispatching.
    wayland.flush();
}

PlasmaToplevelList::~PlasmaToplevelList()
{
    // Each proxy still held is destroyed here; the records themselves go with m_windows.
    for (const std::unique_ptr<Window> &window : m_windows)
        org_kde_plasma_window_destroy(window->proxy);
    org_kde_plasma_window_management_destroy(m_management);
}

void PlasmaToplevelList::announce(org_kde_plasma_window *proxy)
{
    static const org_kde_plasma_window_listener listener = {
        .title_changed = [](auto...) {},
        .app_id_changed =
            [](void *data, org_kde_plasma_window *, const char *appId) {
                auto *window = static_cast<Window *>(data);
                window->toplevel.appId = QString::fromUtf8(appId);
                window->changed();
            },
        .state_changed =
            [](void *data, org_kde_plasma_window *, uint32_t flags) {
                auto *window = static_cast<Window *>(data);
                window->toplevel.activated = flags & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE;
                window->toplevel.minimised = flags & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED;
                // A window that asks to be skipped by task bars is kept, but with listed false.
                window->toplevel.listed = !(flags & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_SKIPTASKBAR);
                window->changed();
            },
        .virtual_desktop_changed = [](auto...) {},
        .themed_icon_name_changed = [](auto...) {},
        .unmapped =
            [](void *data, org_kde_plasma_window *) {
                auto *window = static_cast<Window *>(data);
                // forget() frees the record, so nothing may touch `window` after this call.
                window->list->forget(window);
            },
        .initial_state =
            [](void *data, org_kde_plasma_window *) {
                auto *window = static_cast<Window *>(data);
                // From here on every change publishes; this first call lists the window with all
                // it has gathered.
                window->complete = true;
                window->changed();
            },
        .parent_window = [](auto...) {},
        .geometry = [](auto...) {},
        .icon_changed = [](auto...) {},
        .pid_changed =
            [](void *data, org_kde_plasma_window *, uint32_t pid) {
                auto *window = static_cast<Window *>(data);
                window->toplevel.processId = pid;
                window->changed();
            },
        .virtual_desktop_entered = [](auto...) {},
        .virtual_desktop_left = [](auto...) {},
        .application_menu = [](auto...) {},
        .activity_entered = [](auto...) {},
        .activity_left = [](auto...) {},
        .resource_name_changed = [](auto...) {},
    };
    Toplevel toplevel;
    // Ids count up in nextId(), so the id of a window that is gone finds no record in find().
    toplevel.id = nextId();
    // Fields other than id keep their defaults until events fill them. The heap address, given as
    // listener data, does not move when m_windows grows.
    auto window = std::make_unique<Window>(Window { this, proxy, toplevel });
    org_kde_plasma_window_add_listener(proxy, &listener, window.get());
    m_windows.push_back(std::move(window));
}

void PlasmaToplevelList::forget(Window *window)
{
    // Taken off the published list while the record, and so its id, is still there.
    remove(window->toplevel.id);
    org_kde_plasma_window_destroy(window->proxy);
    // Erasing the unique_ptr frees the record.
    std::erase_if(m_windows, [window](const std::unique_ptr<Window> &other) { return other.get() == window; });
}

void PlasmaToplevelList::activate(quint32 id)
{
    // An id that is not listed does nothing. set_state takes a mask of the flags to change and
    // their new values: both active and minimised are in the mask, but only active is in the
    // values.
    if (const Window *shown = find(m_windows, id)) {
        // Active and no longer minimised.
        org_kde_plasma_window_set_state(shown->proxy,
            ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE | ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED,
            ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE);
        connection().flush();
    }
}

void PlasmaToplevelList::minimise(quint32 id)
{
    if (const Window *shown = find(m_windows, id)) {
        // Minimised is both mask and value, so it is set and the other flags stay as they are.
        org_kde_plasma_window_set_state(shown->proxy, ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED,
            ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED);
        connection().flush();
    }
}

void PlasmaToplevelList::close(quint32 id)
{
    if (const Window *shown = find(m_windows, id)) {
        // Only a request: the record stays until the compositor sends unmapped.
        org_kde_plasma_window_close(shown->proxy);
        connection().flush();
    }
}
