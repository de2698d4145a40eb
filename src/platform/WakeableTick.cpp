/*
 * Runs a task on a repeating scheduler timer only while something keeps waking it. wake() sets a
 * flag and starts the timer when none runs. A tick that finds no wake since the previous tick
 * cancels the timer and sets m_timer back to 0.
 */
#include "platform/WakeableTick.h"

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
    if (!m_timer)
        m_timer = m_scheduler.repeating(m_interval, this, [this] { tick(); });
}

void WakeableTick::tick()
{
    if (!std::exchange(m_woken, false)) {
        m_scheduler.cancel(std::exchange(m_timer, 0));
        return;
    }
    m_task();
}
