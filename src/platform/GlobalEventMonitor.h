#pragma once

#include "platform/PointerDevice.h"
#include "platform/Scheduler.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

// Desktop-wide mouse and modifier-key monitors; clicks on the program's own
// windows are left to those windows. The window system is asked
// for the pointer every 60 ms, and only while a monitor is installed and not
// paused, so an idle program makes no queries at all.
class GlobalEventMonitor : public QObject {
    Q_OBJECT
public:
    enum class EventType { MouseMoved, LeftMouseDown, FlagsChanged };
    struct Event {
        EventType type;
        QPointF location;
        quint64 modifierFlags;
    };
    using Handler = std::function<void(const Event &)>;
    using MonitorId = quint64;

    static constexpr std::chrono::milliseconds pollInterval{60};

    GlobalEventMonitor(PointerDevice &device, Scheduler &scheduler);
    ~GlobalEventMonitor() override;

    // The handler runs while `context` lives.
    MonitorId addMonitor(EventType type, QObject *context, Handler handler);
    void removeMonitor(MonitorId id);
    // A paused monitor stays installed but costs nothing until resumed.
    void setPaused(MonitorId id, bool paused);

    bool isPolling() const { return m_pollTask != 0; }
    qsizetype monitorCount() const { return m_monitors.size(); }

private:
    struct Monitor {
        EventType type;
        QPointer<QObject> context;
        Handler handler;
        bool paused = false;
    };

    void updatePolling();
    void poll();
    void deliver(EventType type, const Event &event);

    PointerDevice &m_device;
    Scheduler &m_scheduler;
    QHash<MonitorId, Monitor> m_monitors;
    MonitorId m_nextId = 1;
    Scheduler::TaskId m_pollTask = 0;
    PointerState m_last;
};
