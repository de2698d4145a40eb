#include "service/store/DatabaseWorkers.h"

#include "service/store/ServiceStore.h"

#include <atomic>

// A request's one answer: the work's reply or the 503 of its deadline,
// whichever comes first.
class DatabaseWorkers::Answer {
public:
    explicit Answer(std::function<void(ServiceReply)> done)
        : m_done(std::move(done))
    {
    }

    void give(ServiceReply reply)
    {
        if (!m_given.exchange(true))
            m_done(std::move(reply));
    }
    bool given() const { return m_given; }

private:
    std::function<void(ServiceReply)> m_done;
    std::atomic_bool m_given = false;
};

DatabaseWorkers::DatabaseWorkers(const DatabaseUrl &url, std::chrono::milliseconds timeout, int threads)
    : m_url(url)
    , m_timeout(timeout)
{
    m_pool.setMaxThreadCount(threads);
    // A worker keeps its thread, and so its connection, for good.
    m_pool.setExpiryTimeout(-1);
    m_overdue.setSingleShot(true);
    QObject::connect(&m_overdue, &QTimer::timeout, &m_overdue, [this] { answerOverdue(); });
}

DatabaseWorkers::~DatabaseWorkers()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void DatabaseWorkers::run(StoreWork work, std::function<void(ServiceReply)> done)
{
    const auto answer = std::make_shared<Answer>(std::move(done));
    const QDeadlineTimer deadline(m_timeout);
    QMetaObject::invokeMethod(&m_overdue, [this, deadline, answer] {
        m_due.emplace_back(deadline, answer);
        if (!m_overdue.isActive())
            m_overdue.start(std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
    });
    m_pool.start([this, deadline, answer, work = std::move(work)] {
        if (deadline.hasExpired() || answer->given())
            answer->give(ServiceReply::unavailable());
        else
            answer->give(work(store()));
    });
}

void DatabaseWorkers::answerOverdue()
{
    while (!m_due.empty() && (m_due.front().first.hasExpired() || m_due.front().second->given())) {
        m_due.front().second->give(ServiceReply::unavailable());
        m_due.pop_front();
    }
    if (!m_due.empty())
        m_overdue.start(std::chrono::ceil<std::chrono::milliseconds>(m_due.front().first.remainingTimeAsDuration()));
}

ServiceStore &DatabaseWorkers::store()
{
    if (!m_stores.hasLocalData())
        m_stores.setLocalData(new ServiceStore(m_url, m_timeout));
    return *m_stores.localData();
}
