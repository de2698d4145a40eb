#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

// Time and timers as a seam, so timed behaviour can run on fake time in tests.
// A task never runs after its context object is gone.
class Scheduler {
public:
    using TaskId = quint64;

    virtual ~Scheduler() = default;

    virtual QDateTime now() const = 0;
    virtual TaskId singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> task) = 0;
    virtual TaskId repeating(std::chrono::milliseconds interval, QObject *context, std::function<void()> task) = 0;
    // Cancelling an id that already ran or was cancelled does nothing.
    virtual void cancel(TaskId id) = 0;
};

// Real time and QTimer.
class QtScheduler : public Scheduler {
public:
    ~QtScheduler() override;

    QDateTime now() const override;
    TaskId singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> task) override;
    TaskId repeating(std::chrono::milliseconds interval, QObject *context, std::function<void()> task) override;
    void cancel(TaskId id) override;

private:
    TaskId start(std::chrono::milliseconds interval, bool once, QObject *context, std::function<void()> task);

    TaskId m_nextId = 1;
    QHash<TaskId, QPointer<QObject>> m_timers;
};
