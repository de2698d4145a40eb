#pragma once

#include "support/LoopbackHttpServer.h"

#include <QByteArray>
#include <QTimer>

// An HTTP server on 127.0.0.1 whose answers a client must not trust: bodies
// that never end, bytes that trickle, redirects elsewhere.
class HostileHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Answer {
        // Announces a gigabyte and sends it as fast as it is read.
        Gigabyte,
        // No length: the body lasts until the connection closes, which it never does.
        UntilClosed,
        // Chunk after chunk, never the last one.
        EndlessChunks,
        // One byte at a time, never the whole announced body.
        Trickle,
        // A redirect to the location for every path below /vantrel/api/, a
        // small JSON answer ("moved") for any other.
        Redirect,
    };

    explicit HostileHttpServer(Answer answer, int status = 200);

    void setLocation(const QByteArray &location) { m_location = location; }
    QByteArray origin() const { return "http://127.0.0.1:" + QByteArray::number(m_server.port()); }
    const QList<LoopbackHttpServer::Request> &requests() const { return m_server.requests(); }
    qint64 bytesSent() const { return m_bytesSent; }

private:
    void answer(QTcpSocket *socket, const LoopbackHttpServer::Request &request);
    void keepStreaming(QTcpSocket *socket);
    void send(QTcpSocket *socket, const QByteArray &bytes);

    LoopbackHttpServer m_server;
    Answer m_answer;
    int m_status;
    QByteArray m_location;
    qint64 m_bytesSent = 0;
    QTimer m_trickle;
};
