#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// An HTTP server on 127.0.0.1 whose answer to any request has no end, or
// none a client should wait for, in one framing; it tells whether the
// client closed the connection. Header-only: no signals of its own.
class UnboundedAnswerServer : public QObject {
public:
    enum class Framing {
        // Announces a gigabyte and sends it as fast as it is read.
        Length,
        // Chunk after chunk, never the last one.
        Chunked,
        // No length: the body lasts until the connection closes.
        UntilClosed,
        // A small deflated body that inflates to nearly 64 MiB, in chunks
        // whose last one never comes.
        Compressed,
    };

    explicit UnboundedAnswerServer(Framing framing)
        : m_framing(framing)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this] { m_clientClosed = true; });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/theme").arg(m_server.serverPort())); }
    qint64 bytesSent() const { return m_bytesSent; }
    // Whether the client closed its connection within the time.
    bool waitForClientClosed(int timeoutMs) const
    {
        return QTest::qWaitFor([this] { return m_clientClosed; }, timeoutMs);
    }

private:
    static constexpr qsizetype blockBytes = 64 * 1024;

    void answer(QTcpSocket *socket)
    {
        socket->readAll();
        if (socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        const QByteArray status = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        switch (m_framing) {
        case Framing::Length:
            send(socket, status + "Content-Length: 1073741824\r\n\r\n");
            break;
        case Framing::Chunked:
            send(socket, status + "Transfer-Encoding: chunked\r\n\r\n");
            break;
        case Framing::UntilClosed:
            send(socket, status + "Connection: close\r\n\r\n");
            break;
        case Framing::Compressed: {
            // qCompress gives a zlib stream behind a four-byte length: HTTP's "deflate".
            const QByteArray deflated = qCompress(QByteArray(64 * 1024 * 1024, ' '), 9).sliced(4).chopped(16);
            send(socket, status + "Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n\r\n"
                    + QByteArray::number(deflated.size(), 16) + "\r\n" + deflated + "\r\n");
            return;
        }
        }
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { keepStreaming(socket); });
        keepStreaming(socket);
    }

    // Keeps a few blocks queued, so the body comes as fast as it is read.
    void keepStreaming(QTcpSocket *socket)
    {
        const QByteArray block(blockBytes, ' ');
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * blockBytes) {
            if (m_framing == Framing::Chunked)
                send(socket, QByteArray::number(blockBytes, 16) + "\r\n" + block + "\r\n");
            else
                send(socket, block);
        }
    }

    void send(QTcpSocket *socket, const QByteArray &bytes)
    {
        m_bytesSent += std::max<qint64>(socket->write(bytes), 0);
    }

    Framing m_framing;
    QTcpServer m_server;
    qint64 m_bytesSent = 0;
    bool m_clientClosed = false;
};
