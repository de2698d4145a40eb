#include "support/FakeScheduler.h"

#include <algorithm>

FakeScheduler::FakeScheduler(QDateTime start)
    : m_now(std::move(start))
{
}

Scheduler::TaskId FakeScheduler::singleShot(std::chrono::milliseconds delay, QObject *context,
                                            std::function<void()> task)
{
    return add(delay, false, context, std::move(task));
}

Scheduler::TaskId FakeScheduler::repeating(std::chrono::milliseconds interval, QObject *context,
                                           std::function<void()> task)
{
    return add(interval, true, context, std::move(task));
}

Scheduler::TaskId FakeScheduler::add(std::chrono::milliseconds delay, bool repeats, QObject *context,
                                     std::function<void()> task)
{
    const TaskId id = m_nextId++;
    m_tasks.append({id, m_now.addMSecs(delay.count()), delay, repeats, context, context != nullptr, std::move(task)});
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

void FakeScheduler::advance(std::chrono::milliseconds duration)
{
    const QDateTime end = m_now.addMSecs(duration.count());
    for (;;) {
        m_tasks.removeIf([](const Task &task) { return task.hasContext && !task.context; });
        auto next = std::min_element(m_tasks.begin(), m_tasks.end(),
                                     [](const Task &a, const Task &b) { return a.due < b.due || (a.due == b.due && a.id < b.id); });
        if (next == m_tasks.end() || next->due > end)
            break;
        m_now = next->due;
        std::function<void()> run = next->run;
        if (next->repeats)
            next->due = next->due.addMSecs(std::max<qint64>(1, next->interval.count()));
        else
            m_tasks.erase(next);
        run();
    }
    m_now = end;
}
