#pragma once

#include <QHash>
#include <QHostAddress>
#include <QMutex>

#include <chrono>
#include <functional>

// How much each client (ClientAddress::key) may write over time: a minute's worth of
// writes at once, then writes at that rate (a token bucket, kept as the time
// each client's allowance is whole again). Safe to use from any thread.
class ClientWriteLimit {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ClientWriteLimit(int writesPerMinute, Clock clock = {});

    // Takes `cost` writes from `client`'s allowance: zero when it had them,
    // otherwise how long until it has them (and nothing is taken).
    std::chrono::seconds take(const QHostAddress &client, int cost);

private:
    int m_perMinute;
    std::chrono::nanoseconds m_interval;
    Clock m_clock;
    QMutex m_mutex;
    QHash<QByteArray, std::chrono::steady_clock::time_point> m_wholeAgain;
};
