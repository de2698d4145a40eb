#pragma once

#include "platform/desktop/ToplevelList.h"
#include "platform/wayland/WaylandConnection.h"

#include <algorithm>
#include <memory>
#include <vector>

// What the compositors' window lists share: the connection they come over,
// and the toplevels as last announced, handed out once a burst of events is
// handled.
class WaylandToplevelList : public ToplevelList {
    Q_OBJECT
public:
    // The window list of the compositor `display` names (a WAYLAND_DISPLAY),
    // through the first protocol for one it offers. Null when it offers none,
    // or when `display` is empty or names no compositor.
    static std::unique_ptr<ToplevelList> create(const QString &display);

    QList<Toplevel> toplevels() const override { return m_toplevels; }
    QList<quint32> recentlyActive() const override { return m_recentlyActive; }

protected:
    explicit WaylandToplevelList(std::unique_ptr<WaylandConnection> connection);

    WaylandConnection &connection() const { return *m_connection; }
    // The id of a toplevel just announced.
    quint32 nextId() { return ++m_lastId; }
    // Lists the toplevel as it is now; a new one goes at the end.
    void publish(const Toplevel &toplevel);
    void remove(quint32 id);

    // The record of the toplevel `id` among a protocol's records; null once it is gone.
    template <typename Record> static Record *find(const std::vector<std::unique_ptr<Record>> &records, quint32 id)
    {
        const auto found = std::find_if(
            records.cbegin(), records.cend(), [id](const auto &record) { return record->toplevel.id == id; });
        return found == records.cend() ? nullptr : found->get();
    }

private:
    void announceChanges();
    void clear();

    std::unique_ptr<WaylandConnection> m_connection;
    QList<Toplevel> m_toplevels;
    QList<quint32> m_recentlyActive;
    quint32 m_lastId = 0;
    bool m_changed = false;
};
