#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class WallClockTimer;

// Time and timers as a seam, so timed behaviour can run on fake time in tests.
// A task never runs after its context object is gone.
class Scheduler {
public:
    using TaskId = quint64;

    virtual ~Scheduler() = default;

    // The time in UTC: one that is shown is turned into local time first.
    virtual QDateTime now() const = 0;
    virtual TaskId singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> task) = 0;
    virtual TaskId repeating(std::chrono::milliseconds interval, QObject *context, std::function<void()> task) = 0;
    // Runs at second 0 of every minute of local time, and at once whenever the
    // wall clock jumps or the time zone changes.
    virtual TaskId everyMinute(QObject *context, std::function<void()> task) = 0;
    // Cancelling an id that already ran or was cancelled does nothing.
    virtual void cancel(TaskId id) = 0;
};

// Real time and QTimer.
class QtScheduler : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;

    QDateTime now() const override;
    TaskId singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> task) override;
    TaskId repeating(std::chrono::milliseconds interval, QObject *context, std::function<void()> task) override;
    TaskId everyMinute(QObject *context, std::function<void()> task) override;
    void cancel(TaskId id) override;

private:
    TaskId start(std::chrono::milliseconds interval, bool once, QObject *context, std::function<void()> task);
    void stopWallClockWhenUnused();

    TaskId m_nextId = 1;
    QHash<TaskId, QPointer<QObject>> m_timers;
    // The minute tasks share one timer; each is a connection to it.
    std::unique_ptr<WallClockTimer> m_wallClock;
    QHash<TaskId, QMetaObject::Connection> m_minuteTasks;
};
