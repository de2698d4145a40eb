#pragma once

#include "service/http/HttpHead.h"
#include "service/http/HttpReply.h"
#include "service/limits/BodyBudget.h"
#include "service/limits/TrustedProxies.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class QTcpSocket;
class RequestLog;

// Stands between a client's connection and the HTTP server, which would read
// any request into memory however large. Every byte that arrives is read
// here first, inside a socket transaction; the server is shown a request
// (by rolling the transaction back) only once all of it has arrived within
// the limits. A body's bytes are granted from the body budget a step at a
// time as they arrive. Heads over the limit, bodies announced over it or
// growing past what the budget (or the client's share of it) has left,
// chunked uploads, protocol switches, bodies that arrive too slowly and
// requests that take too long are refused here, and the connection is closed.
//
// A request is answered through the screen, at once or later; the next
// request on the connection is screened only once the last one is answered,
// so answers keep their order.
class RequestScreen : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qint64 maxHeadBytes = 16 * 1024;
        // The body limit and timeout come from the service's options.
        qint64 maxBodyBytes = 0;
        // For one request to arrive, and for an idle connection to stay open.
        std::chrono::milliseconds timeout { 0 };
        // For a request's head to arrive, when shorter than the timeout: a
        // client sends it at once, one that trickles it holds a connection.
        std::chrono::milliseconds headTimeout { 10'000 };
        // Bytes a second a body must arrive at, on average past its grace.
        qint64 minBodyRate = 0;
        std::chrono::milliseconds bodyRateGrace { 5'000 };
        // Whose X-Forwarded-For names the client; nobody's by default.
        TrustedProxies trustedProxies;
    };

    // Owned by `socket`; must be made before anything else reads from it.
    RequestScreen(QTcpSocket *socket, const Limits &limits, RequestLog &log, BodyBudget &budget);

    // The request handed over, as the one who answers it needs it.
    struct Handed {
        QByteArray method;
        QByteArray target;
        // Since the request's first byte arrived.
        QElapsedTimer clock;
        // The body's share of the budget, held as long as the body is.
        std::shared_ptr<BodyBudget::Grant> grant;
        QHostAddress client;
    };
    // Called by the server for the request it is shown; a request the
    // server does not take is its to refuse, and the connection is closed.
    Handed take();
    // Writes the answer to the request taken, and goes on to the next.
    void answer(HttpReply reply);

    // No request is on its way or waiting for its answer.
    bool isIdle() const;
    // How long the head on its way has taken so far; nothing when no head is.
    std::optional<std::chrono::milliseconds> headAge() const;
    // Who sent the request on its way or last answered: the peer, or the
    // client a trusted proxy names for it.
    QHostAddress client() const { return m_client; }
    // Its ClientAddress::key.
    const QByteArray &clientKey() const { return m_clientKey; }
    // Makes room for another connection.
    void closeNow();

signals:
    // A trusted proxy named another client for the request on its way.
    void clientKeyChanged();

private:
    void screen();
    // Reads what has arrived inside a transaction, out of the server's sight.
    void holdBack();
    void beginRequest();
    bool judgeHead(qsizetype headLength);
    bool widenWindow();
    void checkBodyRate();
    void handOver();
    // Puts bytes back in front of the socket's unread ones.
    void unread(QByteArrayView bytes);
    void refuse(int status, const QString &message);
    void dropInput();
    void timeOut();
    // Between requests, the buffers the connection read and wrote through
    // let go of their memory.
    void releaseBuffersIfIdle();

    QTcpSocket *m_socket;
    Limits m_limits;
    QHostAddress m_client;
    QByteArray m_clientKey;
    RequestLog &m_log;
    BodyBudget &m_budget;
    std::shared_ptr<BodyBudget::Grant> m_grant;
    QTimer m_timer;
    // Ticks while a body arrives, to drop one that comes too slowly.
    QTimer m_rateTimer;
    // Since the head was judged.
    QElapsedTimer m_bodyClock;
    QElapsedTimer m_clock;
    // When bytes waiting behind the request being answered arrived.
    QElapsedTimer m_nextArrival;
    // The request's first bytes, as far as its head may reach.
    QByteArray m_head;
    HttpHead m_parsed;
    // Head and body, once the head is judged.
    qint64 m_requestLength = -1;
    qint64 m_headLength = 0;
    // Bytes of the request the socket may hold: the head, and the body as
    // far as it is granted.
    qint64 m_window = 0;
    // Bytes read since the request began; pipelined requests may follow it.
    qint64 m_received = 0;
    // A refused request's body is read and dropped up to here before the
    // connection closes, so the client reads the refusal instead of a reset.
    qint64 m_drainUntil = 0;
    bool m_reading = false;
    bool m_handingOver = false;
    bool m_taken = false;
    bool m_answering = false;
    bool m_closing = false;
};
