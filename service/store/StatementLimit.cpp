#include "service/store/StatementLimit.h"

#include <QDeadlineTimer>

#include <algorithm>

StatementLimit::StatementLimit(std::chrono::milliseconds limit)
    : m_limit(limit)
    , m_thread(QThread::create([this] { cutOverdue(); }))
{
    m_thread->setObjectName(QStringLiteral("Statement limit"));
    m_thread->start();
}

StatementLimit::~StatementLimit()
{
    {
        const QMutexLocker locker(&m_mutex);
        m_stopping = true;
    }
    m_changed.wakeAll();
    m_thread->wait();
}

std::unique_ptr<StatementLimit::Watch> StatementLimit::watch(std::function<void()> cut)
{
    const QMutexLocker locker(&m_mutex);
    const quint64 id = m_nextId++;
    m_watched.emplace(id, Watched { std::chrono::steady_clock::now() + m_limit, std::move(cut) });
    // Watches start in order and share one limit: the new one is due last,
    // and the watching thread's wait needs no change.
    if (m_watched.size() == 1)
        m_changed.wakeAll();
    return std::make_unique<Watch>(this, id);
}

void StatementLimit::forget(quint64 id)
{
    const QMutexLocker locker(&m_mutex);
    m_watched.erase(id);
}

void StatementLimit::cutOverdue()
{
    QMutexLocker locker(&m_mutex);
    while (!m_stopping) {
        const auto now = std::chrono::steady_clock::now();
        for (auto watched = m_watched.begin(); watched != m_watched.end() && watched->second.due <= now;) {
            // Cut under the lock: a statement that is done waits for it
            // before it lets go of what the cut touches.
            watched->second.cut();
            watched = m_watched.erase(watched);
        }
        if (m_watched.empty())
            m_changed.wait(&m_mutex);
        else
            m_changed.wait(&m_mutex, QDeadlineTimer(m_watched.begin()->second.due));
    }
}

StatementLimit::Watch::Watch(StatementLimit *limit, quint64 id)
    : m_limit(limit)
    , m_id(id)
{
}

StatementLimit::Watch::~Watch()
{
    m_limit->forget(m_id);
}
