/*
 * Implements GlobalEventMonitor by polling. Monitors live in a hash keyed by id. updatePolling()
 * runs a repeating scheduler task while any monitor is unpaused and cancels it when none is. Each
 * poll compares the pointer state with the last one and passes moves, new left-button presses away
 * from the program's windows, and modifier changes to the matching monitors through deliver().
 */
#include "platform/GlobalEventMonitor.h"

#include "platform/ScreenCoordinates.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// A click on one of the program's own windows (a menu, the dock) is the program's own event.
bool onOwnWindow(const QPointF &location)
{
    // Any top-level widget under the point counts, after the point is converted with
    // ScreenCoordinates::toQt.
    return QGuiApplication::topLevelAt(ScreenCoordinates::toQt(location).toPoint()) != nullptr;
}

} // namespace

GlobalEventMonitor::GlobalEventMonitor(PointerDevice &device, Scheduler &scheduler)
    : m_device(device)
    , m_scheduler(scheduler)
{
}

GlobalEventMonitor::~GlobalEventMonitor()
{
    if (m_pollTask)
        m_scheduler.cancel(m_pollTask);
}

GlobalEventMonitor::MonitorId GlobalEventMonitor::addMonitor(EventType type, QObject *context, Handler handler)
{
    // Ids start at 1 and are not reused, so a stale id matches nothing.
    const MonitorId id = m_nextId++;
    m_monitors.insert(id, Monitor{type, context, std::move(handler)});
    // When the context is destroyed its monitor goes too, which may stop polling.
    connect(context, &QObject::destroyed, this, [this, id] { removeMonitor(id); });
    updatePolling();
    return id;
}

void GlobalEventMonitor::removeMonitor(MonitorId id)
{
    // Only an actual removal reconsiders polling.
    if (m_monitors.remove(id))
        updatePolling();
}

void GlobalEventMonitor::setPaused(MonitorId id, bool paused)
{
    const auto it = m_monitors.find(id);
    if (it == m_monitors.end() || it->paused == paused)
        return;
    it->paused = paused;
    updatePolling();
}

void GlobalEventMonitor::updatePolling()
{
    // Drops any monitor whose context pointer has cleared before deciding.
    m_monitors.removeIf([](const auto &entry) { return !entry.value().context; });
    const bool needed = std::any_of(m_monitors.cbegin(), m_monitors.cend(),
                                    [](const Monitor &monitor) { return !monitor.paused; });
    if (needed && !m_pollTask) {
        // Changes are measured from the state when polling starts, not from a stale one.
        m_last = m_device.state();
        m_pollTask = m_scheduler.repeating(pollInterval, this, [this] { poll(); });
    } else if (!needed && m_pollTask) {
        m_scheduler.cancel(m_pollTask);
        m_pollTask = 0;
    }
}

void GlobalEventMonitor::poll()
{
    const PointerState now = m_device.state();
    const PointerState before = m_last;
    m_last = now;
    // One poll can deliver up to three events, in this order: move, press, modifier change.
    if (now.location != before.location)
        deliver(EventType::MouseMoved, {EventType::MouseMoved, now.location, now.modifierFlags});
    // Only the change from up to down counts, so a held button is reported once.
    if (now.leftButtonDown && !before.leftButtonDown && !onOwnWindow(now.location))
        deliver(EventType::LeftMouseDown, {EventType::LeftMouseDown, now.location, now.modifierFlags});
    if (now.modifierFlags != before.modifierFlags)
        deliver(EventType::FlagsChanged, {EventType::FlagsChanged, now.location, now.modifierFlags});
}

void GlobalEventMonitor::deliver(EventType type, const Event &event)
{
    // A handler may add, pause or remove monitors: each is looked up again before its turn.
    QList<MonitorId> ids = m_monitors.keys();
    // Sorted ids run handlers in the order their monitors were added.
    std::sort(ids.begin(), ids.end());
    for (const MonitorId id : std::as_const(ids)) {
        const auto it = m_monitors.constFind(id);
        if (it == m_monitors.cend() || it->type != type || it->paused || !it->context)
            continue;
        // The handler is copied, so it stays valid even if it removes its own monitor.
        const Handler handler = it->handler;
        handler(event);
    }
}
