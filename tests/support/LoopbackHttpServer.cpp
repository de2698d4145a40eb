/*
 * Serves HTTP/1.1 to tests over loopback. The constructor listens on a local port the system picks
 * and ties each accepted socket's readyRead to serve. serve gathers the socket's bytes until the
 * headers and the body they announce are in, parses the request and records it. It then hands the
 * request to the responder if one is set, or else writes the canned reply from setReply and closes
 * the connection.
 */
#include "support/LoopbackHttpServer.h"

#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // The socket deletes itself once the peer or serve's disconnectFromHost closes it.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

quint16 LoopbackHttpServer::unusedPort()
{
    // The probe gives the port back when it is destroyed on return, so nothing listens on it
    // afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

void LoopbackHttpServer::setReply(int status, const QByteArray &body, const QByteArray &headers)
{
    m_status = status;
    m_body = body;
    m_headers = headers;
}

void LoopbackHttpServer::serve(QTcpSocket *socket)
{
    // A request can arrive over several readyRead calls, so earlier bytes wait in the socket's
    // "received" property.
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Request request;
    const QList<QByteArray> lines = received.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // With no Content-Length the body is empty. For example, headerEnd 40 and length 5 need 49
    // bytes before the request counts.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (received.size() < headerEnd + 4 + length)
        return;
    request.body = received.mid(headerEnd + 4, length);
    // Bytes past this request stay behind for a next request on the same connection.
    socket->setProperty("received", received.mid(headerEnd + 4 + length));
    m_requests << request;
    if (m_responder) {
        m_responder(socket, request);
        return;
    }

    socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " Reply\r\nContent-Type: application/json\r\n"
                  "Content-Length: " + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n" + m_headers + "\r\n" + m_body);
    socket->disconnectFromHost();
}
