#pragma once

#include "platform/Scheduler.h"

#include <QList>

// Fake time: nothing runs until the test advances the clock.
class FakeScheduler : public Scheduler {
public:
    explicit FakeScheduler(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 41), Qt::UTC));

    QDateTime now() const override { return m_now; }
    TaskId singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> task) override;
    TaskId repeating(std::chrono::milliseconds interval, QObject *context, std::function<void()> task) override;
    void cancel(TaskId id) override;

    // Moves time forward, running every task that falls due, in order.
    void advance(std::chrono::milliseconds duration);
    int pendingCount() const;

private:
    struct Task {
        TaskId id;
        QDateTime due;
        std::chrono::milliseconds interval;
        bool repeats;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> run;
    };
    TaskId add(std::chrono::milliseconds delay, bool repeats, QObject *context, std::function<void()> task);

    QDateTime m_now;
    TaskId m_nextId = 1;
    QList<Task> m_tasks;
};
