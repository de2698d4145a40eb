#include "BodyBudget.h"

#include "SystemResources.h"

namespace {

// Bodies this large in all are worth handing their memory back for; small
// ones are reused by the allocator soon enough.
constexpr qint64 returnedAfter = 8 * 1024 * 1024;

} // namespace

BodyBudget::BodyBudget(qint64 bytes)
    : m_limit(bytes)
{
}

std::shared_ptr<BodyBudget::Grant> BodyBudget::claim(qint64 bytes)
{
    qint64 held = m_held.load();
    do {
        if (bytes > m_limit - held)
            return {};
    } while (!m_held.compare_exchange_weak(held, held + bytes));
    return std::make_shared<Grant>(*this, bytes);
}

void BodyBudget::release(qint64 bytes)
{
    const qint64 released = m_released += bytes;
    if ((m_held -= bytes) == 0 && released >= returnedAfter) {
        m_released = 0;
        SystemResources::returnFreedMemory();
    }
}

BodyBudget::Grant::Grant(BodyBudget &budget, qint64 bytes)
    : m_budget(budget)
    , m_bytes(bytes)
{
}

BodyBudget::Grant::~Grant()
{
    m_budget.release(m_bytes);
}
