/*
 * Sends desktop-wide pointer and modifier-key changes to registered handlers, and asks the pointer
 * device to report only the kinds of change that some live, unpaused monitor wants. Adding,
 * pausing or removing a monitor, or the death of its context, runs updateWatching, which rebuilds
 * that set and passes it to PointerDevice::watch. The device's signals arrive at pointerMoved,
 * leftButtonPressed and keysChanged. Each reads the current state, filters it (move throttle,
 * clicks on the program's own windows, unchanged flags) and hands an Event to deliver, which calls
 * the matching monitors in id order.
 */
#include "platform/desktop/GlobalEventMonitor.h"

#include "platform/desktop/ScreenCoordinates.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// A click on one of the program's own windows (a menu, the dock) is the program's own event.
bool onOwnWindow(const QPointF &location)
{
    // topLevelAt takes Qt's top-left coordinates, so the location, which is in dock coordinates,
    // is converted first; any top-level window of this application under the point counts.
    return QGuiApplication::topLevelAt(ScreenCoordinates::toQt(location).toPoint()) != nullptr;
}

PointerDevice::Change changeOf(GlobalEventMonitor::EventType type)
{
    switch (type) {
    case GlobalEventMonitor::EventType::MouseMoved:
        return PointerDevice::Change::Motion;
    case GlobalEventMonitor::EventType::LeftMouseDown:
        return PointerDevice::Change::LeftButton;
    case GlobalEventMonitor::EventType::FlagsChanged:
        return PointerDevice::Change::Keys;
    }
    // Reached only for a value outside the three enumerators; such a value is treated as Motion.
    return PointerDevice::Change::Motion;
}

} // namespace

GlobalEventMonitor::GlobalEventMonitor(PointerDevice &device, Scheduler &scheduler)
    : m_device(device)
    , m_scheduler(scheduler)
{
    connect(&device, &PointerDevice::moved, this, &GlobalEventMonitor::pointerMoved);
    connect(&device, &PointerDevice::leftButtonPressed, this, &GlobalEventMonitor::leftButtonPressed);
    connect(&device, &PointerDevice::keysChanged, this, &GlobalEventMonitor::keysChanged);
}

GlobalEventMonitor::~GlobalEventMonitor()
{
    // The device is told to watch nothing, and only when something was being watched.
    if (isWatching())
        m_device.watch({});
}

GlobalEventMonitor::MonitorId GlobalEventMonitor::addMonitor(EventType type, QObject *context, Handler handler)
{
    const MonitorId id = m_nextId++;
    m_monitors.insert(id, Monitor{type, context, std::move(handler)});
    // Ids come from a counter that only grows, so this removal can never hit a monitor added later
    // under the same id.
    connect(context, &QObject::destroyed, this, [this, id] { removeMonitor(id); });
    updateWatching();
    return id;
}

void GlobalEventMonitor::removeMonitor(MonitorId id)
{
    if (m_monitors.remove(id))
        updateWatching();
}

void GlobalEventMonitor::setPaused(MonitorId id, bool paused)
{
    const auto it = m_monitors.find(id);
    if (it == m_monitors.end() || it->paused == paused)
        return;
    it->paused = paused;
    updateWatching();
}

void GlobalEventMonitor::updateWatching()
{
    // Drops monitors whose context is already gone, even if its destroyed connection has not run
    // yet.
    m_monitors.removeIf([](const auto &entry) { return !entry.value().context; });
    PointerDevice::Changes wanted;
    for (const Monitor &monitor : std::as_const(m_monitors)) {
        if (!monitor.paused)
            wanted |= changeOf(monitor.type);
    }
    // The device is told only when the set of wanted changes is different.
    if (wanted == m_watching)
        return;
    // Key changes are measured from the keys as they are when watching starts, not from a stale state.
    if ((wanted & PointerDevice::Change::Keys) && !(m_watching & PointerDevice::Change::Keys))
        m_lastFlags = m_device.state().modifierFlags;
    m_watching = wanted;
    m_device.watch(wanted);
}

void GlobalEventMonitor::pointerMoved()
{
    if (!(m_watching & PointerDevice::Change::Motion))
        return;
    const QDateTime now = m_scheduler.now();
    // m_lastMove moves only on delivery. Example with the 50 ms throttle: moves at 0, 30 and 60 ms
    // deliver at 0 and 60, and 30 is dropped (30 <= 50).
    if (m_lastMove && m_lastMove->msecsTo(now) <= moveThrottle.count())
        return;
    m_lastMove = now;
    const PointerState state = m_device.state();
    deliver(EventType::MouseMoved, {EventType::MouseMoved, state.location, state.modifierFlags});
}

void GlobalEventMonitor::leftButtonPressed()
{
    if (!(m_watching & PointerDevice::Change::LeftButton))
        return;
    const PointerState state = m_device.state();
    if (!onOwnWindow(state.location))
        deliver(EventType::LeftMouseDown, {EventType::LeftMouseDown, state.location, state.modifierFlags});
}

void GlobalEventMonitor::keysChanged()
{
    if (!(m_watching & PointerDevice::Change::Keys))
        return;
    const PointerState state = m_device.state();
    if (state.modifierFlags == m_lastFlags)
        return;
    m_lastFlags = state.modifierFlags;
    deliver(EventType::FlagsChanged, {EventType::FlagsChanged, state.location, state.modifierFlags});
}

void GlobalEventMonitor::deliver(EventType type, const Event &event)
{
    // A handler may add, pause or remove monitors: each is looked up again before its turn.
    QList<MonitorId> ids = m_monitors.keys();
    // QHash order is unspecified; sorting the ids delivers in the order the monitors were added.
    std::sort(ids.begin(), ids.end());
    for (const MonitorId id : std::as_const(ids)) {
        const auto it = m_monitors.constFind(id);
        if (it == m_monitors.cend() || it->type != type || it->paused || !it->context)
            continue;
        // A copy keeps the handler alive if it removes its own monitor while it runs.
        const Handler handler = it->handler;
        handler(event);
    }
}
