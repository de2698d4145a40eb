#pragma once

#include "HttpHead.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class QTcpSocket;
class RequestLog;

// Stands between a client's connection and the HTTP server, which would read
// any request into memory however large. Every byte that arrives is read
// here first, inside a socket transaction; the server is shown a request
// (by rolling the transaction back) only once all of it has arrived within
// the limits. Heads over the limit, bodies announced over it, chunked
// uploads and requests that take too long are refused here, and the
// connection is closed.
class RequestScreen : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qint64 maxHeadBytes = 16 * 1024;
        // The body limit and timeout come from the service's options.
        qint64 maxBodyBytes = 0;
        // For one request to arrive, and for an idle connection to stay open.
        std::chrono::milliseconds timeout { 0 };
    };

    // Owned by `socket`; must be made before anything else reads from it.
    RequestScreen(QTcpSocket *socket, const Limits &limits, RequestLog &log);

    // Since the first byte of the request being served.
    std::chrono::nanoseconds requestAge() const;

private:
    void screen();
    void beginRequest();
    bool judgeHead(qsizetype headLength);
    void handOver();
    void refuse(int status, const QString &message);
    void dropInput();
    void timeOut();

    QTcpSocket *m_socket;
    Limits m_limits;
    RequestLog &m_log;
    QTimer m_timer;
    QElapsedTimer m_clock;
    // The request's first bytes, as far as its head may reach.
    QByteArray m_head;
    HttpHead m_parsed;
    // Head and body, once the head is judged.
    qint64 m_requestLength = -1;
    // Bytes read since the request began; pipelined requests may follow it.
    qint64 m_received = 0;
    bool m_reading = false;
    bool m_handingOver = false;
    bool m_closing = false;
};
