#pragma once

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QtGlobal>

#include <memory>

// The bytes of request bodies the service holds at once, over every
// connection, and of them what one client (ClientAddress::key) may hold. Body bytes are
// read only once granted, a step at a time as they arrive; the grant is
// given back when the last holder of the body lets go of it, which may be
// after the budget itself is gone.
class BodyBudget {
public:
    class Grant;

    BodyBudget(qint64 bytes, qint64 bytesPerClient);

    // Nothing when `bytes` more do not fit now, in all or for `client`.
    std::shared_ptr<Grant> claim(const QHostAddress &client, qint64 bytes);
    qint64 held() const;

private:
    struct Ledger {
        bool take(const QByteArray &client, qint64 bytes);
        void release(const QByteArray &client, qint64 bytes);

        qint64 limit = 0;
        qint64 limitPerClient = 0;
        QMutex mutex;
        qint64 held = 0;
        // By client key (ClientAddress::key).
        QHash<QByteArray, qint64> heldByClient;
        // Given back since memory was last returned to the system.
        qint64 released = 0;
    };

public:
    class Grant {
    public:
        Grant(std::shared_ptr<Ledger> ledger, const QByteArray &client, qint64 bytes);
        ~Grant();
        Grant(const Grant &) = delete;
        Grant &operator=(const Grant &) = delete;

        // Whether `bytes` more fit, and are now held too.
        bool grow(qint64 bytes);

    private:
        std::shared_ptr<Ledger> m_ledger;
        QByteArray m_client;
        qint64 m_bytes;
    };

private:
    std::shared_ptr<Ledger> m_ledger;
};
