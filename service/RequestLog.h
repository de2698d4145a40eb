#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>

// One line per request: when, method, path, status and time taken. Never
// a body, a query, an e-mail address or theme data.
class RequestLog {
public:
    using Sink = std::function<void(const QByteArray &line)>;

    // Lines go to standard error.
    RequestLog();
    explicit RequestLog(Sink sink);

    void write(const QByteArray &method, const QByteArray &target, int status, std::chrono::nanoseconds elapsed);

private:
    Sink m_sink;
};
