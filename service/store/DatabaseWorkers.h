#pragma once

#include "service/store/DatabaseUrl.h"
#include "service/store/StoreWork.h"

#include <QDeadlineTimer>
#include <QThreadPool>
#include <QThreadStorage>
#include <QTimer>

#include <chrono>
#include <deque>
#include <memory>

class ServiceStore;

// Runs the work of requests that need the database on threads of their own,
// each with its own connection: a slow or stalled database holds up only
// the requests that need it.
class DatabaseWorkers {
public:
    DatabaseWorkers(const DatabaseUrl &url, std::chrono::milliseconds timeout, int threads);
    // Waits for the work already running.
    ~DatabaseWorkers();
    DatabaseWorkers(const DatabaseWorkers &) = delete;
    DatabaseWorkers &operator=(const DatabaseWorkers &) = delete;

    // Runs `work` on a worker and hands its reply to `done` there. Work not
    // answered within the timeout is answered 503 on the thread that made
    // this object, whatever the database does: a server that stopped
    // answering applies no timeout of its own. Work that waited that long
    // for a worker is dropped untried, and a reply that comes later is
    // dropped.
    void run(StoreWork work, std::function<void(ServiceReply)> done);

private:
    class Answer;
    ServiceStore &store();
    void answerOverdue();

    DatabaseUrl m_url;
    std::chrono::milliseconds m_timeout;
    // Each worker's store lives and dies on that worker's thread.
    QThreadStorage<ServiceStore *> m_stores;
    // Handed work in the order it came, so in the order it falls due; only
    // touched on the thread that made this object.
    std::deque<std::pair<QDeadlineTimer, std::shared_ptr<Answer>>> m_due;
    QTimer m_overdue;
    QThreadPool m_pool;
};
