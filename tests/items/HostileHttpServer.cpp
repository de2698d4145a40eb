#include "HostileHttpServer.h"

#include <QTcpSocket>

namespace {

constexpr qsizetype blockBytes = 64 * 1024;

} // namespace

HostileHttpServer::HostileHttpServer(Answer answer, int status)
    : m_answer(answer)
    , m_status(status)
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    m_trickle.setInterval(10);
}

void HostileHttpServer::serve(QTcpSocket *socket)
{
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    qsizetype length = 0;
    for (const QByteArray &line : received.left(headerEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    if (received.size() < headerEnd + 4 + length)
        return;

    const QList<QByteArray> requestLine = received.left(received.indexOf('\r')).split(' ');
    const Request request { requestLine.value(0), requestLine.value(1), received.mid(headerEnd + 4, length) };
    socket->setProperty("received", received.mid(headerEnd + 4 + length));
    m_requests.append(request);
    answer(socket, request);
}

void HostileHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    const QByteArray statusLine = "HTTP/1.1 " + QByteArray::number(m_status) + " Answer\r\n";
    switch (m_answer) {
    case Answer::Gigabyte:
        send(socket, statusLine + "Content-Length: 1073741824\r\n\r\n");
        break;
    case Answer::UntilClosed:
        send(socket, statusLine + "Connection: close\r\n\r\n");
        break;
    case Answer::EndlessChunks:
        send(socket, statusLine + "Transfer-Encoding: chunked\r\n\r\n");
        break;
    case Answer::Trickle:
        send(socket, statusLine + "Content-Length: 1000\r\n\r\n{");
        connect(&m_trickle, &QTimer::timeout, socket, [this, socket] { send(socket, " "); });
        m_trickle.start();
        return;
    case Answer::Redirect:
        if (request.path.startsWith("/vantrel/api/")) {
            send(socket, statusLine + "Location: " + m_location + "\r\nContent-Length: 0\r\n\r\n");
        } else {
            const QByteArray moved = R"({"message":"moved"})";
            send(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(moved.size()) + "\r\n\r\n" + moved);
        }
        return;
    }
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { keepStreaming(socket); });
    keepStreaming(socket);
}

// Keeps a few blocks queued, so the body comes as fast as the client reads it.
void HostileHttpServer::keepStreaming(QTcpSocket *socket)
{
    const QByteArray block(blockBytes, 'x');
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * blockBytes) {
        if (m_answer == Answer::EndlessChunks)
            send(socket, QByteArray::number(blockBytes, 16) + "\r\n" + block + "\r\n");
        else
            send(socket, block);
    }
}

void HostileHttpServer::send(QTcpSocket *socket, const QByteArray &bytes)
{
    m_bytesSent += std::max<qint64>(socket->write(bytes), 0);
}
