/*
 * Bounds decode jobs on its own thread pool. start() counts a job in, in all and per client, under
 * the mutex, and finished() counts it out after it ran.
 */
#include "service/limits/DecodeQueue.h"

#include "service/limits/ClientAddress.h"

#include <QDeadlineTimer>

DecodeQueue::DecodeQueue(int threads, int capacity, std::chrono::milliseconds longestWait)
    : m_capacity(capacity)
    , m_longestWait(longestWait)
{
    m_pool.setMaxThreadCount(threads);
}

DecodeQueue::~DecodeQueue()
{
    m_pool.clear();
    m_pool.waitForDone();
}

bool DecodeQueue::start(const QHostAddress &client, std::function<void()> decode, std::function<void()> late)
{
    const QByteArray key = ClientAddress::key(client);
    {
        const QMutexLocker locker(&m_mutex);
        int &clientHeld = m_heldByClient[key];
        // A client's share is a quarter of capacity, but at least one: capacity 10 allows 2 per
        // client.
        if (m_held >= m_capacity || clientHeld >= std::max(1, m_capacity / 4)) {
            // operator[] inserted the entry, so it is dropped again and a refused client leaves no
            // zero count.
            if (clientHeld == 0)
                m_heldByClient.remove(key);
            return false;
        }
        ++m_held;
        ++clientHeld;
    }
    // The deadline starts now, so time spent queued counts toward longestWait.
    const QDeadlineTimer deadline(m_longestWait);
    m_pool.start([this, key, deadline, decode = std::move(decode), late = std::move(late)] {
        if (deadline.hasExpired())
            late();
        else
            decode();
        finished(key);
    });
    return true;
}

void DecodeQueue::finished(const QByteArray &client)
{
    const QMutexLocker locker(&m_mutex);
    --m_held;
    if (--m_heldByClient[client] == 0)
        m_heldByClient.remove(client);
}
