#include "platform/Scheduler.h"

#include <QTimer>

namespace {

// Repeating tasks of the program come back every second or every few
// seconds. Each is woken on whole seconds of the monotonic clock (within 5 %
// for other intervals, which Qt moves towards whole and half seconds), so the
// tasks of one second share one wake-up of the process instead of each
// having its own. A single delay under a second keeps its precision.
Qt::TimerType timerType(std::chrono::milliseconds interval, bool once)
{
    using std::chrono::milliseconds;
    if (once)
        return interval < milliseconds(1000) ? Qt::PreciseTimer : Qt::CoarseTimer;
    return interval >= milliseconds(1000) && interval % milliseconds(1000) == milliseconds(0) ? Qt::VeryCoarseTimer
                                                                                              : Qt::CoarseTimer;
}

} // namespace

QtScheduler::~QtScheduler()
{
    for (const QPointer<QObject> &timer : std::as_const(m_timers))
        delete timer.data();
}

QDateTime QtScheduler::now() const
{
    return QDateTime::currentDateTime();
}

Scheduler::TaskId QtScheduler::singleShot(std::chrono::milliseconds delay, QObject *context,
                                          std::function<void()> task)
{
    return start(delay, true, context, std::move(task));
}

Scheduler::TaskId QtScheduler::repeating(std::chrono::milliseconds interval, QObject *context,
                                         std::function<void()> task)
{
    return start(interval, false, context, std::move(task));
}

void QtScheduler::cancel(TaskId id)
{
    // Stopped at once: a timer that is already due could still fire before
    // the deferred delete is handled.
    if (const QPointer<QObject> timer = m_timers.take(id)) {
        static_cast<QTimer *>(timer.data())->stop();
        timer->deleteLater();
    }
}

Scheduler::TaskId QtScheduler::start(std::chrono::milliseconds interval, bool once, QObject *context,
                                     std::function<void()> task)
{
    const TaskId id = m_nextId++;
    // The timer is a child of the context, so it dies with it.
    auto *timer = new QTimer(context);
    timer->setSingleShot(once);
    timer->setTimerType(timerType(interval, once));
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, once, timer, task = std::move(task)] {
        if (once) {
            m_timers.remove(id);
            timer->deleteLater();
        }
        task();
    });
    m_timers.insert(id, timer);
    timer->start(interval);
    return id;
}
