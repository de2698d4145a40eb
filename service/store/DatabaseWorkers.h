#pragma once

#include "service/store/DatabaseUrl.h"
#include "service/store/StatementLimit.h"
#include "service/store/StoreWork.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

class ServiceStore;

// Runs the work of requests that need the database on threads of their own,
// each with its own connection: a slow or stalled database holds up only
// the requests that need it.
class DatabaseWorkers {
public:
    DatabaseWorkers(const DatabaseUrl &url, std::chrono::milliseconds timeout, int threads);
    // Drops the work waiting, cuts the workers' connections and waits for
    // them: whatever the database does, a worker ends within the time a
    // connection attempt may take.
    ~DatabaseWorkers();
    DatabaseWorkers(const DatabaseWorkers &) = delete;
    DatabaseWorkers &operator=(const DatabaseWorkers &) = delete;

    // Runs `work` on a worker and hands its reply to `done` there. Work not
    // answered within the timeout is answered 503 on the thread that made
    // this object, whatever the database does: a server that stopped
    // answering applies no timeout of its own. Work that waited that long
    // for a worker is dropped untried, then and there, busy as the workers
    // may be; a reply that comes later is dropped.
    void run(StoreWork work, std::function<void(ServiceReply)> done);

private:
    class Answer;
    struct Waiting {
        QDeadlineTimer deadline;
        StoreWork work;
        std::shared_ptr<Answer> answer;
    };
    // A worker's life, on its thread, with its own store.
    void serve();
    void answerOverdue();

    DatabaseUrl m_url;
    std::chrono::milliseconds m_timeout;
    StatementLimit m_statementLimit;
    QMutex m_mutex;
    QWaitCondition m_workArrived;
    // Under the mutex: work in the order it came, so in the order it falls
    // due; the workers' stores; whether they are to end.
    std::deque<Waiting> m_waiting;
    QList<ServiceStore *> m_stores;
    bool m_stopping = false;
    // Handed work by when it falls due; only touched on the thread that
    // made this object.
    std::deque<std::pair<QDeadlineTimer, std::shared_ptr<Answer>>> m_due;
    QTimer m_overdue;
    std::vector<std::unique_ptr<QThread>> m_threads;
};
