#include "platform/time/Scheduler.h"

#include "platform/time/WallClockTimer.h"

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

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler()
{
    for (const QPointer<QObject> &timer : std::as_const(m_timers))
        delete timer.data();
}

QDateTime QtScheduler::now() const
{
    // Local time would ask the time zone, a look at its file, on every call.
    return QDateTime::currentDateTimeUtc();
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

Scheduler::TaskId QtScheduler::everyMinute(QObject *context, std::function<void()> task)
{
    if (!m_wallClock) {
        m_wallClock = std::make_unique<WallClockTimer>(std::chrono::minutes(1));
        // A task whose context is gone lost its connection: with none left, the timer stops.
        QObject::connect(
            m_wallClock.get(), &WallClockTimer::fired, m_wallClock.get(), [this] { stopWallClockWhenUnused(); });
    }
    const TaskId id = m_nextId++;
    m_minuteTasks.insert(id, QObject::connect(m_wallClock.get(), &WallClockTimer::fired, context, std::move(task)));
    m_wallClock->start();
    return id;
}

void QtScheduler::stopWallClockWhenUnused()
{
    m_minuteTasks.removeIf([](const auto &task) { return !task.value(); });
    if (m_minuteTasks.isEmpty())
        m_wallClock->stop();
}

void QtScheduler::cancel(TaskId id)
{
    if (m_minuteTasks.contains(id)) {
        QObject::disconnect(m_minuteTasks.take(id));
        stopWallClockWhenUnused();
        return;
    }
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
