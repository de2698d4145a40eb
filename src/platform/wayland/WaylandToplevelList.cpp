/*
 * Holds the toplevels a protocol subclass reports and announces them in batches. Subclasses call
 * publish() and remove() from their event handlers, which only mark the list changed. Each
 * eventsDispatched() from the connection turns a marked change into one changed() signal. A lost
 * connection empties the list and announces that at once.
 */
#include "platform/wayland/WaylandToplevelList.h"

#include "platform/wayland/PlasmaToplevelList.h"
#include "platform/wayland/WlrToplevelList.h"

#include <algorithm>

std::unique_ptr<ToplevelList> WaylandToplevelList::create(const QString &display)
{
    if (display.isEmpty())
        return nullptr;
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::open(display);
    if (!connection)
        return nullptr;
    // The Plasma list is tried first; the wlr one is used only when that is not offered.
    if (PlasmaToplevelList::isOffered(*connection))
        return std::make_unique<PlasmaToplevelList>(std::move(connection));
    if (WlrToplevelList::isOffered(*connection))
        return std::make_unique<WlrToplevelList>(std::move(connection));
    return nullptr;
}

WaylandToplevelList::WaylandToplevelList(std::unique_ptr<WaylandConnection> connection)
    : m_connection(std::move(connection))
{
    connect(m_connection.get(), &WaylandConnection::eventsDispatched, this, &WaylandToplevelList::announceChanges);
    connect(m_connection.get(), &WaylandConnection::lost, this, &WaylandToplevelList::clear);
}

void WaylandToplevelList::publish(const Toplevel &toplevel)
{
    const auto listed = std::find_if(
        m_toplevels.begin(), m_toplevels.end(), [&toplevel](const Toplevel &other) { return other.id == toplevel.id; });
    // Read before the overwrite, to tell whether the window has just become active.
    const bool wasActivated = listed != m_toplevels.end() && listed->activated;
    if (listed == m_toplevels.end()) {
        m_toplevels.append(toplevel);
        m_recentlyActive.append(toplevel.id);
    } else if (*listed != toplevel) {
        *listed = toplevel;
    } else {
        // Unchanged: nothing is marked and no signal follows.
        return;
    }
    // With recentlyActive [3, 5, 7], toplevel 7 turning active gives [7, 3, 5]. A new toplevel
    // that arrives active moves from the end to the front the same way.
    if (toplevel.activated && !wasActivated)
        m_recentlyActive.move(m_recentlyActive.indexOf(toplevel.id), 0);
    m_changed = true;
}

void WaylandToplevelList::remove(quint32 id)
{
    // An unknown id marks nothing.
    if (m_toplevels.removeIf([id](const Toplevel &toplevel) { return toplevel.id == id; }) == 0)
        return;
    m_recentlyActive.removeOne(id);
    m_changed = true;
}

void WaylandToplevelList::announceChanges()
{
    if (!m_changed)
        return;
    m_changed = false;
    emit changed();
}

void WaylandToplevelList::clear()
{
    m_toplevels.clear();
    m_recentlyActive.clear();
    m_changed = false;
    // Emitted even with nothing marked, so watchers learn the list is now empty.
    emit changed();
}
