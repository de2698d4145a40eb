/*
 * Keeps a virtual clock and a list of pending tasks that run only when a test moves time with
 * advance, jumpClock or changeTimeZone. Each task has a due time, a kind and an optional context
 * held through QPointer. A task whose context was destroyed is neither counted nor run, and it is
 * purged before each step. Minute tasks fall due at the next whole-minute boundary computed by
 * WallClockTimer.
 */
#include "support/FakeScheduler.h"

#include "platform/time/WallClockTimer.h"

#include <algorithm>

using namespace std::chrono_literals;

FakeScheduler::FakeScheduler(QDateTime start)
    : m_now(std::move(start))
{
}

Scheduler::TaskId FakeScheduler::singleShot(std::chrono::milliseconds delay, QObject *context,
                                            std::function<void()> task)
{
    return add(m_now.addMSecs(delay.count()), delay, Kind::Once, context, std::move(task));
}

Scheduler::TaskId FakeScheduler::repeating(std::chrono::milliseconds interval, QObject *context,
                                           std::function<void()> task)
{
    return add(m_now.addMSecs(interval.count()), interval, Kind::Repeating, context, std::move(task));
}

Scheduler::TaskId FakeScheduler::everyMinute(QObject *context, std::function<void()> task)
{
    return add(WallClockTimer::nextBoundary(m_now, 1min), 1min, Kind::EveryMinute, context, std::move(task));
}

Scheduler::TaskId FakeScheduler::add(
    QDateTime due, std::chrono::milliseconds interval, Kind kind, QObject *context, std::function<void()> task)
{
    const TaskId id = m_nextId++;
    // hasContext records whether a context was given, so a null QPointer later means the context
    // was destroyed, not that there never was one.
    m_tasks.append({ id, std::move(due), interval, kind, context, context != nullptr, std::move(task) });
    return id;
}

void FakeScheduler::cancel(TaskId id)
{
    m_tasks.removeIf([id](const Task &task) { return task.id == id; });
}

int FakeScheduler::pendingCount() const
{
    return int(std::count_if(m_tasks.cbegin(), m_tasks.cend(),
                             [](const Task &task) { return !task.hasContext || task.context; }));
}

std::optional<QDateTime> FakeScheduler::nextDue() const
{
    std::optional<QDateTime> due;
    for (const Task &task : m_tasks) {
        if ((!task.hasContext || task.context) && (!due || task.due < *due))
            due = task.due;
    }
    return due;
}

void FakeScheduler::dropTasksOfGoneContexts()
{
    m_tasks.removeIf([](const Task &task) { return task.hasContext && !task.context; });
}

QList<FakeScheduler::Task>::iterator FakeScheduler::next()
{
    // Ties on due time go to the lower id, so tasks due together run in the order they were added.
    return std::min_element(m_tasks.begin(), m_tasks.end(),
        [](const Task &a, const Task &b) { return a.due < b.due || (a.due == b.due && a.id < b.id); });
}

void FakeScheduler::advance(std::chrono::milliseconds duration)
{
    const QDateTime end = m_now.addMSecs(duration.count());
    for (;;) {
        // Purged on every pass because the task run in the previous step may have deleted a
        // context.
        dropTasksOfGoneContexts();
        auto task = next();
        if (task == m_tasks.end() || task->due > end)
            break;
        m_now = task->due;
        // The function is copied before the task is erased or rescheduled, because erase
        // invalidates the iterator and the running task may cancel itself or add tasks, which can
        // move the stored tasks.
        std::function<void()> run = task->run;
        switch (task->kind) {
        case Kind::Once:
            m_tasks.erase(task);
            break;
        case Kind::Repeating:
            // The step is at least 1 ms, so a zero interval cannot keep the loop running the same
            // task forever at one instant.
            task->due = task->due.addMSecs(std::max<qint64>(1, task->interval.count()));
            break;
        case Kind::EveryMinute:
            task->due = WallClockTimer::nextBoundary(m_now, 1min);
            break;
        }
        run();
    }
    m_now = end;
}

void FakeScheduler::jumpClock(std::chrono::milliseconds by)
{
    m_now = m_now.addMSecs(by.count());
    for (Task &task : m_tasks) {
        // Timers shift with the clock and so keep their remaining delay; minute tasks get a new
        // boundary in runMinuteTasksNow instead.
        if (task.kind != Kind::EveryMinute)
            task.due = task.due.addMSecs(by.count());
    }
    runMinuteTasksNow();
}

void FakeScheduler::changeTimeZone()
{
    runMinuteTasksNow();
}

void FakeScheduler::runMinuteTasksNow()
{
    dropTasksOfGoneContexts();
    QList<std::pair<TaskId, std::function<void()>>> runs;
    for (Task &task : m_tasks) {
        if (task.kind == Kind::EveryMinute) {
            task.due = WallClockTimer::nextBoundary(m_now, 1min);
            runs.append({ task.id, task.run });
        }
    }
    // A task may cancel another, or delete its context, before its turn.
    for (const auto &[id, run] : runs) {
        if (std::any_of(m_tasks.cbegin(), m_tasks.cend(),
                [id](const Task &task) { return task.id == id && (!task.hasContext || task.context); }))
            run();
    }
}
