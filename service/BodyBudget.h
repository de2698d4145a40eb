#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

// The bytes of request bodies the service holds at once, over every
// connection. A body is read only once its bytes are granted; the grant is
// given back when the last holder of the body lets go of it.
class BodyBudget {
public:
    class Grant;

    explicit BodyBudget(qint64 bytes);

    // Nothing when `bytes` more do not fit now.
    std::shared_ptr<Grant> claim(qint64 bytes);
    qint64 held() const { return m_held; }

    class Grant {
    public:
        Grant(BodyBudget &budget, qint64 bytes);
        ~Grant();
        Grant(const Grant &) = delete;
        Grant &operator=(const Grant &) = delete;

    private:
        BodyBudget &m_budget;
        qint64 m_bytes;
    };

private:
    void release(qint64 bytes);

    const qint64 m_limit;
    std::atomic<qint64> m_held { 0 };
    // Given back since memory was last returned to the system.
    std::atomic<qint64> m_released { 0 };
};
