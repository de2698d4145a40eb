/*
 * Turns each screened request into a ServiceRequest, routes it through the endpoints, and writes
 * the reply back as JSON. Requests the endpoints mark costly go through a DecodeQueue of two
 * threads and 32 places; the rest run on this thread. Either way the outcome is a ready reply or
 * database work, and proceed() sends database work to DatabaseWorkers. Whichever thread produces
 * the reply, the Answer closure moves the write back to this object's thread, logs it, and writes
 * it only if the connection's RequestScreen still exists.
 */
#include "service/server/ServiceHttpServer.h"

#include "service/connections/RequestScreen.h"
#include "service/http/RequestLog.h"
#include "service/system/SystemResources.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Covers decoded at once; more wait their turn, their bodies held within
// the body budget.
constexpr int decodeThreads = 2;
// Covers decoding or waiting to: at about half a second for the costliest
// on each thread, the last waits some seconds.
constexpr int decodeQueueCapacity = 32;

// Any method not listed here is passed on as OTHER.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// Test hook, off unless set: each decode first reads one byte from the FIFO this names.
void passDecodeGate()
{
    // The variable is read once per process, so setting it later has no effect.
    static const QByteArray gate = qgetenv("VANTREL_SERVICE_DECODE_GATE");
    if (gate.isEmpty())
        return;
    // Opening a FIFO for reading blocks until a writer opens it, and the read blocks until a byte
    // comes, so a test holds each decode until it writes one; if the open fails, the decode goes
    // ahead.
    if (const int fd = ::open(gate.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        char byte = 0;
        [[maybe_unused]] const ssize_t passed = ::read(fd, &byte, 1);
        ::close(fd);
    }
}

// The reply is written as compact JSON. Allow is added only when it is set, and Retry-After only
// when its count is positive, written as that count.
HttpReply httpReply(const ServiceReply &reply)
{
    HttpReply http;
    http.status = reply.status;
    http.json = QJsonDocument(reply.body).toJson(QJsonDocument::Compact);
    if (!reply.allow.isEmpty())
        http.fields.append({ "Allow", reply.allow });
    if (reply.retryAfter.count() > 0)
        http.fields.append({ "Retry-After", QByteArray::number(qint64(reply.retryAfter.count())) });
    return http;
}

} // namespace

ServiceHttpServer::ServiceHttpServer(const ServiceEndpoints &endpoints, RequestLog &log, const DatabaseUrl &database,
    std::chrono::milliseconds databaseTimeout, int databaseConnections, std::chrono::milliseconds longestDecodeWait,
    QObject *parent)
    : QAbstractHttpServer(parent)
    , m_endpoints(endpoints)
    , m_log(log)
    , m_database(database, databaseTimeout, databaseConnections)
    , m_decodes(decodeThreads, decodeQueueCapacity, longestDecodeWait)
{
}

ServiceHttpServer::~ServiceHttpServer() = default;

bool ServiceHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // A socket without a RequestScreen child gets no reply, yet the request is still reported as
    // handled.
    auto *screen = socket->findChild<RequestScreen *>(QString(), Qt::FindDirectChildrenOnly);
    if (!screen)
        return true;
    // The screen hands over the raw method, the target, the client and the timer started for the
    // request.
    const RequestScreen::Handed handed = screen->take();
    // HEAD is answered as GET would be, without the body.
    const QByteArray method = handed.method == "HEAD" ? QByteArray("GET") : methodName(request.method());
    const ServiceRequest serviceRequest { method, request.url().path(QUrl::PrettyDecoded), request.query(),
        request.value("content-type"), request.body(), handed.client };

    // The answer is written on this thread, to the connection if it is
    // still there; it holds the body's grant until then.
    const Answer answer = [this, screen = QPointer(screen), handed](ServiceReply reply) {
        auto write = [this, screen, handed, reply = std::move(reply)] {
            // The log gets the raw method and target, so a HEAD is logged as HEAD, along with the
            // time since the screen's timer started.
            m_log.write(
                handed.method, handed.target, reply.status, std::chrono::nanoseconds(handed.clock.nsecsElapsed()));
            if (screen)
                screen->answer(httpReply(reply));
        };
        // Decode threads and database workers call answer from their own threads; a queued call
        // moves the write onto this object's thread.
        if (QThread::currentThread() == thread())
            write();
        else
            QMetaObject::invokeMethod(this, std::move(write), Qt::QueuedConnection);
    };
    const ServiceEndpoints::Handling handling = m_endpoints.route(serviceRequest);
    // Cheap handling runs right here, on the thread that accepts connections.
    if (!handling.costly) {
        proceed(handling.run(), answer);
        return true;
    }
    // Decodes are filed under the client's address. The second callback answers 503 without
    // running the work; a false return also answers 503.
    const bool queued = m_decodes.start(
        handed.client,
        [this, run = handling.run, answer] {
            // Decodes run at lowered priority, and each one first passes the test gate.
            SystemResources::lowerThreadPriority();
            passDecodeGate();
            proceed(run(), answer);
        },
        [answer] { answer(ServiceReply::unavailable()); });
    if (!queued)
        answer(ServiceReply::unavailable());
    return true;
}

void ServiceHttpServer::proceed(EndpointOutcome outcome, const Answer &answer)
{
    // An outcome is either a ready reply or StoreWork; StoreWork runs on a database worker, which
    // then calls answer.
    if (auto *reply = std::get_if<ServiceReply>(&outcome))
        answer(std::move(*reply));
    else
        m_database.run(std::get<StoreWork>(std::move(outcome)), answer);
}

void ServiceHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
