#pragma once

#include "platform/wayland/WaylandToplevelList.h"

#include <memory>
#include <vector>

struct org_kde_plasma_window;
struct org_kde_plasma_window_management;

// The windows KWin lists through org_kde_plasma_window_management, Xwayland's
// among them, each with its process. KWin offers the list only to a program
// whose desktop entry names it in X-KDE-Wayland-Interfaces.
class PlasmaToplevelList : public WaylandToplevelList {
    Q_OBJECT
public:
    static bool isOffered(const WaylandConnection &connection);

    explicit PlasmaToplevelList(std::unique_ptr<WaylandConnection> compositor);
    ~PlasmaToplevelList() override;

    void activate(quint32 id) override;
    void minimise(quint32 id) override;
    void close(quint32 id) override;

private:
    struct Window;

    void announce(org_kde_plasma_window *proxy);
    void forget(Window *window);

    org_kde_plasma_window_management *m_management = nullptr;
    std::vector<std::unique_ptr<Window>> m_windows;
};
