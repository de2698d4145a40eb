#pragma once

#include "platform/wayland/WaylandToplevelList.h"

#include <memory>
#include <vector>

struct wl_seat;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;

// The toplevels of a wlroots compositor (sway, labwc, Wayfire, Hyprland),
// through zwlr_foreign_toplevel_manager_v1. The compositor tells no process,
// and lists Xwayland's windows too, by their WM_CLASS.
class WlrToplevelList : public WaylandToplevelList {
    Q_OBJECT
public:
    static bool isOffered(const WaylandConnection &connection);

    explicit WlrToplevelList(std::unique_ptr<WaylandConnection> compositor);
    ~WlrToplevelList() override;

    void activate(quint32 id) override;
    void minimise(quint32 id) override;
    void close(quint32 id) override;

private:
    struct Handle;

    void announce(zwlr_foreign_toplevel_handle_v1 *proxy);
    void forget(Handle *handle);

    zwlr_foreign_toplevel_manager_v1 *m_manager = nullptr;
    // Activation asks for a seat; without one a toplevel is only shown.
    wl_seat *m_seat = nullptr;
    std::vector<std::unique_ptr<Handle>> m_handles;
};
