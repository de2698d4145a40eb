#pragma once

#include <QHash>
#include <QHostAddress>
#include <QMutex>

#include <chrono>
#include <functional>

// How often each client (ClientAddress::key) may do something, such as
// write or start a TLS handshake: a window's worth at once, then at that
// rate (a token bucket, kept as the time each client's allowance is whole
// again). Safe to use from any thread.
class ClientRateLimit {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `count` a `window`.
    ClientRateLimit(int count, std::chrono::nanoseconds window, Clock clock = {});

    // Takes `cost` from `client`'s allowance: zero when it had that much,
    // otherwise how long until it has (and nothing is taken).
    std::chrono::seconds take(const QHostAddress &client, int cost);

private:
    int m_count;
    std::chrono::nanoseconds m_window;
    std::chrono::nanoseconds m_interval;
    Clock m_clock;
    QMutex m_mutex;
    QHash<QByteArray, std::chrono::steady_clock::time_point> m_wholeAgain;
};
