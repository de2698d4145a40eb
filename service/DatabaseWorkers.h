#pragma once

#include "DatabaseUrl.h"
#include "ServiceEndpoints.h"

#include <QThreadPool>
#include <QThreadStorage>

#include <chrono>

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

    // Runs `work` on a worker and hands its reply to `done` there. Work that
    // waited longer than the timeout for a worker is answered 503 untried:
    // its client is better told at once than after a queue of stalls.
    void run(StoreWork work, std::function<void(ServiceReply)> done);

private:
    ServiceStore &store();

    DatabaseUrl m_url;
    std::chrono::milliseconds m_timeout;
    // Each worker's store lives and dies on that worker's thread.
    QThreadStorage<ServiceStore *> m_stores;
    QThreadPool m_pool;
};
