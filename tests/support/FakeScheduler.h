#pragma once

#include "platform/time/Scheduler.h"

#include <QList>

#include <optional>

// Fake time: nothing runs until the test advances the clock.
class FakeScheduler : public Scheduler {
public:
    explicit FakeScheduler(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 41), Qt::UTC));

    QDateTime now() const override { return m_now; }
    TaskId singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> task) override;
    TaskId repeating(std::chrono::milliseconds interval, QObject *context, std::function<void()> task) override;
    TaskId everyMinute(QObject *context, std::function<void()> task) override;
    void cancel(TaskId id) override;

    // Moves time forward, running every task that falls due, in order.
    void advance(std::chrono::milliseconds duration);
    // The wall clock is set forward or back: timers keep their remaining
    // delays, and the minute tasks run at once.
    void jumpClock(std::chrono::milliseconds by);
    // The minute tasks run at once, as for a new time zone.
    void changeTimeZone();
    int pendingCount() const;
    // When the next task falls due; none while nothing is pending.
    std::optional<QDateTime> nextDue() const;

private:
    enum class Kind { Once, Repeating, EveryMinute };
    struct Task {
        TaskId id;
        QDateTime due;
        std::chrono::milliseconds interval;
        Kind kind;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> run;
    };
    TaskId add(
        QDateTime due, std::chrono::milliseconds interval, Kind kind, QObject *context, std::function<void()> task);
    void dropTasksOfGoneContexts();
    QList<Task>::iterator next();
    void runMinuteTasksNow();

    QDateTime m_now;
    TaskId m_nextId = 1;
    QList<Task> m_tasks;
};
