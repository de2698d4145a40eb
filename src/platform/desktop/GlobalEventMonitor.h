#pragma once

#include "platform/desktop/PointerDevice.h"
#include "platform/time/Scheduler.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

// Desktop-wide mouse and modifier-key monitors; clicks on the program's own
// windows are left to those windows. The pointer device is asked to report
// only what an installed, unpaused monitor wants, so an idle program with no
// such monitor hears nothing and asks nothing.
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

    // Pointer moves closer together than this are not read: the dock drops them anyway.
    static constexpr std::chrono::milliseconds moveThrottle{50};

    GlobalEventMonitor(PointerDevice &device, Scheduler &scheduler);
    ~GlobalEventMonitor() override;

    // The handler runs while `context` lives.
    MonitorId addMonitor(EventType type, QObject *context, Handler handler);
    void removeMonitor(MonitorId id);
    // A paused monitor stays installed but costs nothing until resumed.
    void setPaused(MonitorId id, bool paused);

    bool isWatching() const { return m_watching != PointerDevice::Changes(); }
    qsizetype monitorCount() const { return m_monitors.size(); }

private:
    struct Monitor {
        EventType type;
        QPointer<QObject> context;
        Handler handler;
        bool paused = false;
    };

    void updateWatching();
    void pointerMoved();
    void leftButtonPressed();
    void keysChanged();
    void deliver(EventType type, const Event &event);

    PointerDevice &m_device;
    Scheduler &m_scheduler;
    QHash<MonitorId, Monitor> m_monitors;
    MonitorId m_nextId = 1;
    PointerDevice::Changes m_watching;
    std::optional<QDateTime> m_lastMove;
    quint64 m_lastFlags = 0;
};
