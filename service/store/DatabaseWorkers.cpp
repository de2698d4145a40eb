#include "service/store/DatabaseWorkers.h"

#include "service/store/ServiceStore.h"

#include <atomic>

namespace {

// Past the database's own timeout a statement is cut on the client's side,
// once the server's answer to its own timeout has had time to come.
constexpr auto serverAnswerGrace = std::chrono::seconds(1);

} // namespace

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
    , m_statementLimit(timeout + serverAnswerGrace)
{
    m_overdue.setSingleShot(true);
    QObject::connect(&m_overdue, &QTimer::timeout, &m_overdue, [this] { answerOverdue(); });
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back(QThread::create([this] { serve(); }));
        m_threads.back()->setObjectName(QStringLiteral("Database worker"));
        m_threads.back()->start();
    }
}

DatabaseWorkers::~DatabaseWorkers()
{
    {
        const QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_waiting.clear();
        for (ServiceStore *store : std::as_const(m_stores))
            store->stop();
    }
    m_workArrived.wakeAll();
    for (const auto &thread : m_threads)
        thread->wait();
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
    {
        const QMutexLocker locker(&m_mutex);
        m_waiting.push_back({ deadline, std::move(work), answer });
    }
    m_workArrived.wakeOne();
}

void DatabaseWorkers::serve()
{
    // It lives and dies on this thread, as its connection must.
    ServiceStore store(m_url, m_timeout, {}, &m_statementLimit);
    QMutexLocker locker(&m_mutex);
    m_stores.append(&store);
    if (m_stopping)
        store.stop();
    while (true) {
        while (!m_stopping && m_waiting.empty())
            m_workArrived.wait(&m_mutex);
        if (m_stopping)
            break;
        const Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        locker.unlock();
        if (next.deadline.hasExpired() || next.answer->given())
            next.answer->give(ServiceReply::unavailable());
        else
            next.answer->give(next.work(store));
        locker.relock();
    }
    m_stores.removeOne(&store);
}

void DatabaseWorkers::answerOverdue()
{
    {
        // However long the workers are held up, work past its deadline is
        // let go of: it is answered below.
        const QMutexLocker locker(&m_mutex);
        while (!m_waiting.empty() && m_waiting.front().deadline.hasExpired())
            m_waiting.pop_front();
    }
    while (!m_due.empty() && (m_due.front().first.hasExpired() || m_due.front().second->given())) {
        m_due.front().second->give(ServiceReply::unavailable());
        m_due.pop_front();
    }
    if (!m_due.empty())
        m_overdue.start(std::chrono::ceil<std::chrono::milliseconds>(m_due.front().first.remainingTimeAsDuration()));
}
