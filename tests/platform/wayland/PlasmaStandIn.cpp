#include "StandInCompositor.h"

#include <QHash>

#include "plasma-window-management-server-protocol.h"

#include <wayland-server.h>

namespace {

constexpr struct {
    StandInCompositor::State state;
    uint32_t flag;
} stateFlags[] = {
    { StandInCompositor::Activated, ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE },
    { StandInCompositor::Minimised, ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED },
    { StandInCompositor::SkipTaskbar, ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_SKIPTASKBAR },
};

// "active|minimized".
QString plasmaNamesOf(uint32_t flags)
{
    // Only the active and minimized bits get a name; other bits are ignored, and flags with
    // neither give "none".
    QStringList names;
    if (flags & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE)
        names << QStringLiteral("active");
    if (flags & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED)
        names << QStringLiteral("minimized");
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char('|'));
}

// KWin's window list: windows announced by uuid, each made on request and
// sent whole, with its process, up to its initial state.
class PlasmaStandIn : public StandInCompositor {
public:
    ~PlasmaStandIn() override { stop(); }

protected:
    void offerGlobals() override
    {
        wl_global_create(
            display(), &org_kde_plasma_window_management_interface, 16, this, &PlasmaStandIn::bindManagement);
    }

    void announce(const Toplevel &toplevel) override
    {
        // Only clients that have already bound the management global hear of the new toplevel; a
        // client binding later learns of it in bindManagement instead.
        for (wl_resource *management : std::as_const(m_managements))
            org_kde_plasma_window_management_send_window_with_uuid(
                management, uint32_t(toplevel.number), uuidOf(toplevel).constData());
    }

    void changed(const Toplevel &toplevel) override
    {
        // values() gives the window resource of every client that asked for this toplevel; the app
        // id doubles as the title.
        for (wl_resource *window : m_windows.values(toplevel.number)) {
            org_kde_plasma_window_send_title_changed(window, toplevel.appId.toUtf8().constData());
            org_kde_plasma_window_send_state_changed(window, flagsOf(toplevel.states));
        }
    }

    void gone(const Toplevel &toplevel) override
    {
        for (wl_resource *window : m_windows.values(toplevel.number))
            org_kde_plasma_window_send_unmapped(window);
    }

private:
    // Numbers never repeat, so toplevel 3, for example, is "window-3", and no uuid ever names two
    // toplevels.
    static QByteArray uuidOf(const Toplevel &toplevel) { return "window-" + QByteArray::number(toplevel.number); }

    static uint32_t flagsOf(States states)
    {
        uint32_t flags = 0;
        for (const auto &[state, flag] : stateFlags) {
            if (states & state)
                flags |= flag;
        }
        return flags;
    }

    static void bindManagement(wl_client *client, void *data, uint32_t version, uint32_t id)
    {
        // One table serves every bound resource; only get_window_by_uuid acts, and the other
        // requests are accepted and ignored.
        static const struct org_kde_plasma_window_management_interface implementation = {
            .show_desktop = [](auto...) {},
            .get_window = [](auto...) {},
            .get_window_by_uuid =
                [](wl_client *client, wl_resource *management, uint32_t id, const char *uuid) {
                    static_cast<PlasmaStandIn *>(wl_resource_get_user_data(management))
                        ->makeWindow(client, wl_resource_get_version(management), id, uuid);
                },
        };
        auto *compositor = static_cast<PlasmaStandIn *>(data);
        wl_resource *management
            = wl_resource_create(client, &org_kde_plasma_window_management_interface, int(version), id);
        // The destroy handler drops the resource from m_managements, so announce never sends to a
        // management that a client has released or lost.
        wl_resource_set_implementation(management, &implementation, compositor, [](wl_resource *resource) {
            static_cast<PlasmaStandIn *>(wl_resource_get_user_data(resource))->m_managements.removeOne(resource);
        });
        compositor->m_managements << management;
        // Sends the toplevels that already exist, so a client that connects after add still sees
        // them.
        for (const Toplevel &toplevel : compositor->toplevels())
            org_kde_plasma_window_management_send_window_with_uuid(
                management, uint32_t(toplevel.number), uuidOf(toplevel).constData());
    }

    void makeWindow(wl_client *client, int version, uint32_t id, const char *uuid)
    {
        static const struct org_kde_plasma_window_interface implementation = {
            .set_state =
                [](wl_client *, wl_resource *window, uint32_t flags, uint32_t state) {
                    // Logs the mask, then the value. Activating a minimised window asks for mask
                    // active|minimized and value active, which is logged as "set_state foot
                    // active|minimized active".
                    recordOf(window, "set_state", plasmaNamesOf(flags) + QLatin1Char(' ') + plasmaNamesOf(state));
                },
            .set_virtual_desktop = [](auto...) {},
            .set_minimized_geometry = [](auto...) {},
            .unset_minimized_geometry = [](auto...) {},
            .close = [](wl_client *, wl_resource *window) { recordOf(window, "close"); },
            .request_move = [](auto...) {},
            .request_resize = [](auto...) {},
            .destroy = [](wl_client *, wl_resource *window) { wl_resource_destroy(window); },
            .get_icon = [](auto...) {},
            .request_enter_virtual_desktop = [](auto...) {},
            .request_enter_new_virtual_desktop = [](auto...) {},
            .request_leave_virtual_desktop = [](auto...) {},
            .request_enter_activity = [](auto...) {},
            .request_leave_activity = [](auto...) {},
            .send_to_output = [](auto...) {},
        };
        wl_resource *window = wl_resource_create(client, &org_kde_plasma_window_interface, version, id);
        // The destroy handler looks up the number the window is filed under. A window never filed
        // gives key 0, which no toplevel has since numbers start at 1, so nothing is removed.
        wl_resource_set_implementation(window, &implementation, this, [](wl_resource *resource) {
            auto *compositor = static_cast<PlasmaStandIn *>(wl_resource_get_user_data(resource));
            compositor->m_windows.remove(compositor->m_windows.key(resource), resource);
        });
        const auto toplevel = std::find_if(toplevels().cbegin(), toplevels().cend(),
            [uuid](const Toplevel &toplevel) { return uuidOf(toplevel) == uuid; });
        // As KWin does for a window gone before the client asked for it.
        if (toplevel == toplevels().cend()) {
            org_kde_plasma_window_send_unmapped(window);
            org_kde_plasma_window_send_initial_state(window);
            return;
        }
        // Filed before changed runs, since changed reaches only windows in m_windows; otherwise
        // the new window would get no title or state.
        m_windows.insert(toplevel->number, window);
        org_kde_plasma_window_send_app_id_changed(window, toplevel->appId.toUtf8().constData());
        org_kde_plasma_window_send_pid_changed(window, uint32_t(toplevel->processId));
        changed(*toplevel);
        // Sent last, so the client has the whole window before it sees initial_state.
        org_kde_plasma_window_send_initial_state(window);
    }

    // "set_state foot minimized minimized".
    static void recordOf(wl_resource *window, const char *request, const QString &arguments = {})
    {
        auto *compositor = static_cast<PlasmaStandIn *>(wl_resource_get_user_data(window));
        // After remove, the window is still filed under a number that toplevel() no longer finds,
        // so its requests are logged as "(gone)".
        const Toplevel *toplevel = compositor->toplevel(compositor->m_windows.key(window));
        QStringList words { QLatin1String(request), toplevel ? toplevel->appId : QStringLiteral("(gone)") };
        if (!arguments.isEmpty())
            words << arguments;
        compositor->record(words.join(QLatin1Char(' ')));
    }

    QList<wl_resource *> m_managements;
    // Each client's window of each toplevel, by its number.
    QMultiHash<int, wl_resource *> m_windows;
};

} // namespace

std::unique_ptr<StandInCompositor> StandInCompositor::plasma()
{
    return std::make_unique<PlasmaStandIn>();
}
