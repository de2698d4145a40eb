#include "platform/time/WakeableTick.h"

#include <utility>

WakeableTick::WakeableTick(
    Scheduler &scheduler, std::chrono::milliseconds interval, std::function<void()> task, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_interval(interval)
    , m_task(std::move(task))
{
}

WakeableTick::~WakeableTick()
{
    if (m_timer)
        m_scheduler.cancel(m_timer);
}

void WakeableTick::wake()
{
    m_woken = true;
    if (m_timer)
        return;
    // The first run is a single shot: a repeating timer of whole seconds is
    // rounded to the nearest second when it starts, which could put that run
    // up to half an interval late.
    m_timer = m_scheduler.singleShot(m_interval, this, [this] {
        m_timer = m_scheduler.repeating(m_interval, this, [this] { tick(); });
        tick();
    });
}

void WakeableTick::tick()
{
    if (!std::exchange(m_woken, false)) {
        m_scheduler.cancel(std::exchange(m_timer, 0));
        return;
    }
    m_task();
}
