/*
 * Runs request work on a bounded pool of threads that never expire, each lazily building its own
 * ServiceStore the first time it picks up work. run() measures how long a job waited for a free
 * thread and answers unavailable instead of running it once that wait passes the timeout.
 */
#include "DatabaseWorkers.h"

#include "ServiceStore.h"

#include <QElapsedTimer>

DatabaseWorkers::DatabaseWorkers(const DatabaseUrl &url, std::chrono::milliseconds timeout, int threads)
    : m_url(url)
    , m_timeout(timeout)
{
    m_pool.setMaxThreadCount(threads);
    // A worker keeps its thread, and so its connection, for good.
    m_pool.setExpiryTimeout(-1);
}

DatabaseWorkers::~DatabaseWorkers()
{
    // clear() drops queued jobs that have not started, so their done callbacks never run;
    // waitForDone() then waits only for running ones.
    m_pool.clear();
    m_pool.waitForDone();
}

void DatabaseWorkers::run(StoreWork work, std::function<void(ServiceReply)> done)
{
    QElapsedTimer queued;
    queued.start();
    m_pool.start([this, queued, work = std::move(work), done = std::move(done)] {
        // Only the queue wait is checked here, not how long the work itself then takes.
        if (std::chrono::milliseconds(queued.elapsed()) > m_timeout)
            done(ServiceEndpoints::unavailable());
        else
            done(work(store()));
    });
}

ServiceStore &DatabaseWorkers::store()
{
    if (!m_stores.hasLocalData())
        m_stores.setLocalData(new ServiceStore(m_url, m_timeout));
    return *m_stores.localData();
}
