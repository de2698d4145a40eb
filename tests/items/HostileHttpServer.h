#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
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
        // A redirect to `location` for every path below /vantrel/api/, a
        // small JSON answer ("moved") for any other.
        Redirect,
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray body;
    };

    explicit HostileHttpServer(Answer answer, int status = 200);

    void setLocation(const QByteArray &location) { m_location = location; }

    quint16 port() const { return m_server.serverPort(); }
    QByteArray origin() const { return "http://127.0.0.1:" + QByteArray::number(port()); }
    const QList<Request> &requests() const { return m_requests; }
    qint64 bytesSent() const { return m_bytesSent; }

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);
    void keepStreaming(QTcpSocket *socket);
    void send(QTcpSocket *socket, const QByteArray &bytes);

    QTcpServer m_server;
    Answer m_answer;
    int m_status;
    QByteArray m_location;
    QList<Request> m_requests;
    qint64 m_bytesSent = 0;
    QTimer m_trickle;
};
