/*
 * Answers every request of the loopback server with the chosen misbehaviour: a status line built
 * from the given status, then headers and a body that a client must cut short. The three streaming
 * answers hand off to keepStreaming, which refills the socket each time bytes are written. The
 * trickle answer uses a timer instead, and the redirect answer sends one complete reply. Every
 * write goes through send, which counts the bytes the socket accepted.
 */
#include "HostileHttpServer.h"

#include <QTcpSocket>

namespace {

constexpr qsizetype blockBytes = 64 * 1024;

} // namespace

HostileHttpServer::HostileHttpServer(Answer answer, int status)
    : m_answer(answer)
    , m_status(status)
{
    m_server.setResponder(
        [this](QTcpSocket *socket, const LoopbackHttpServer::Request &request) { this->answer(socket, request); });
    // One byte every 10 ms, so each arrives well within any idle timeout.
    m_trickle.setInterval(10);
}

void HostileHttpServer::answer(QTcpSocket *socket, const LoopbackHttpServer::Request &request)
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
        // The socket is the connection's context, so the ticks stop sending to it once it is gone.
        connect(&m_trickle, &QTimer::timeout, socket, [this, socket] { send(socket, " "); });
        m_trickle.start();
        return;
    case Answer::Redirect:
        // Paths below /vantrel/api/ are redirected; any other path, such as a followed redirect
        // target, gets a complete 200 answer.
        if (request.path.startsWith("/vantrel/api/")) {
            send(socket, statusLine + "Location: " + m_location + "\r\nContent-Length: 0\r\n\r\n");
        } else {
            const QByteArray moved = R"({"message":"moved"})";
            send(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(moved.size()) + "\r\n\r\n" + moved);
        }
        return;
    }
    // Each write that drains refills the queue, so the body never ends while the client keeps
    // reading.
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { keepStreaming(socket); });
    keepStreaming(socket);
}

// Keeps a few blocks queued, so the body comes as fast as the client reads it.
void HostileHttpServer::keepStreaming(QTcpSocket *socket)
{
    const QByteArray block(blockBytes, 'x');
    // At most four 64 KiB blocks wait in the socket buffer; in chunked mode each chunk is headed
    // by its size in hex, "10000".
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * blockBytes) {
        if (m_answer == Answer::EndlessChunks)
            send(socket, QByteArray::number(blockBytes, 16) + "\r\n" + block + "\r\n");
        else
            send(socket, block);
    }
}

void HostileHttpServer::send(QTcpSocket *socket, const QByteArray &bytes)
{
    // write returns -1 on error; clamping keeps the count from going down.
    m_bytesSent += std::max<qint64>(socket->write(bytes), 0);
}
