/*
 * Turns each request the Qt HTTP server has parsed into a ServiceRequest, has the endpoints
 * produce a reply, and writes that reply as compact JSON with its status and, when set, an Allow
 * header. It then logs the method, the encoded path, the status and the request's age. The age
 * comes from the RequestScreen that is a direct child of the socket, and is zero when there is
 * none.
 */
#include "ServiceHttpServer.h"

#include "RequestLog.h"
#include "RequestScreen.h"
#include "ServiceEndpoints.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QTcpSocket>

namespace {

// Any method not listed here, such as TRACE, reaches the endpoints as "OTHER".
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

} // namespace

ServiceHttpServer::ServiceHttpServer(ServiceEndpoints &endpoints, RequestLog &log, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_endpoints(endpoints)
    , m_log(log)
{
}

bool ServiceHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const ServiceRequest serviceRequest { methodName(request.method()), request.url().path(), request.query(),
        request.value("content-type"), request.body() };
    const ServiceReply reply = m_endpoints.handle(serviceRequest);

    const QByteArray body = QJsonDocument(reply.body).toJson(QJsonDocument::Compact);
    // The reply's integer status is cast to Qt's status enum unchecked, so every endpoint status
    // must be one Qt can write.
    const auto status = QHttpServerResponder::StatusCode(reply.status);
    QHttpServerResponder responder = makeResponder(request, socket);
    // Only a reply that fills `allow` (a 405) gets the Allow header.
    if (reply.allow.isEmpty())
        responder.write(body, { { "Content-Type", "application/json" } }, status);
    else
        responder.write(body, { { "Content-Type", "application/json" }, { "Allow", reply.allow } }, status);

    const RequestScreen *screen = socket->findChild<RequestScreen *>(QString(), Qt::FindDirectChildrenOnly);
    // The path is logged percent-encoded, so whatever the client put in it stays Latin-1 text on
    // one log line.
    m_log.write(serviceRequest.method, request.url().path(QUrl::FullyEncoded).toLatin1(), reply.status,
        screen ? screen->requestAge() : std::chrono::nanoseconds(0));
    // Returning true tells QAbstractHttpServer that the request is answered, so missingHandler is
    // not called for it.
    return true;
}

void ServiceHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
