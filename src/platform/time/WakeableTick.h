#pragma once

#include "platform/time/Scheduler.h"

#include <QObject>

#include <chrono>
#include <functional>

// A repeating task that runs only while there may be something for it to do.
// wake() says that something the task reads has changed: the task runs at the
// next tick. A tick that finds no wake() since the one before puts it to
// sleep, so a program at rest keeps no timer; seen from outside it is a timer
// that runs for ever and whose task found nothing to do. Ticks are the
// scheduler's repeating ones, so ticks of one second share one wake-up.
class WakeableTick : public QObject {
    Q_OBJECT
public:
    WakeableTick(Scheduler &scheduler, std::chrono::milliseconds interval, std::function<void()> task,
        QObject *parent = nullptr);
    ~WakeableTick() override;

    bool isAwake() const { return m_timer != 0; }

public slots:
    void wake();

private:
    void tick();

    Scheduler &m_scheduler;
    std::chrono::milliseconds m_interval;
    std::function<void()> m_task;
    Scheduler::TaskId m_timer = 0;
    bool m_woken = false;
};
