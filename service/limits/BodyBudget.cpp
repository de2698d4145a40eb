/*
 * Keeps count of the request-body bytes held, in all and per client key, in a Ledger that the
 * budget and every Grant it hands out share. claim() takes bytes from it, Grant::grow() takes
 * more, and the Grant's destructor gives them all back.
 */
#include "service/limits/BodyBudget.h"

#include "service/limits/ClientAddress.h"
#include "service/system/SystemResources.h"

namespace {

// Bodies this large in all are worth handing their memory back for; small
// ones are reused by the allocator soon enough.
constexpr qint64 returnedAfter = 8 * 1024 * 1024;

} // namespace

BodyBudget::BodyBudget(qint64 bytes, qint64 bytesPerClient)
    : m_ledger(std::make_shared<Ledger>())
{
    m_ledger->limit = bytes;
    m_ledger->limitPerClient = bytesPerClient;
}

std::shared_ptr<BodyBudget::Grant> BodyBudget::claim(const QHostAddress &client, qint64 bytes)
{
    const QByteArray key = ClientAddress::key(client);
    if (!m_ledger->take(key, bytes))
        return {};
    return std::make_shared<Grant>(m_ledger, key, bytes);
}

qint64 BodyBudget::held() const
{
    const QMutexLocker locker(&m_ledger->mutex);
    return m_ledger->held;
}

bool BodyBudget::Ledger::take(const QByteArray &client, qint64 bytes)
{
    const QMutexLocker locker(&mutex);
    const qint64 byClient = heldByClient.value(client);
    // Compared as room left rather than as held + bytes, so a huge claim cannot overflow the sum.
    // With limit 64 MiB and 60 MiB held, 8 MiB more are refused.
    if (bytes > limit - held || bytes > limitPerClient - byClient)
        return false;
    held += bytes;
    heldByClient.insert(client, byClient + bytes);
    return true;
}

void BodyBudget::Ledger::release(const QByteArray &client, qint64 bytes)
{
    bool returnMemory = false;
    {
        const QMutexLocker locker(&mutex);
        released += bytes;
        held -= bytes;
        if (auto byClient = heldByClient.find(client); byClient != heldByClient.end() && (*byClient -= bytes) <= 0)
            heldByClient.erase(byClient);
        // Memory goes back to the system only once nothing is held and at least returnedAfter
        // bytes were released since the last time.
        returnMemory = held == 0 && released >= returnedAfter;
        if (returnMemory)
            released = 0;
    }
    // Called after the lock is released, so other takes and releases do not wait on it.
    if (returnMemory)
        SystemResources::returnFreedMemory();
}

BodyBudget::Grant::Grant(std::shared_ptr<Ledger> ledger, const QByteArray &client, qint64 bytes)
    : m_ledger(std::move(ledger))
    , m_client(client)
    , m_bytes(bytes)
{
}

BodyBudget::Grant::~Grant()
{
    m_ledger->release(m_client, m_bytes);
}

bool BodyBudget::Grant::grow(qint64 bytes)
{
    if (!m_ledger->take(m_client, bytes))
        return false;
    m_bytes += bytes;
    return true;
}
