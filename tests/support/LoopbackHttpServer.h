#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

#include <functional>

// An HTTP server on 127.0.0.1 that answers every request with one canned
// reply and keeps the requests it got.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        // Header names in lower case.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    LoopbackHttpServer();

    // A loopback port that nothing listens on: a connection to it is refused.
    static quint16 unusedPort();

    quint16 port() const { return m_server.serverPort(); }
    // `headers`: further header lines, each ended by "\r\n".
    void setReply(int status, const QByteArray &body, const QByteArray &headers = {});
    // Answers each request in place of the canned reply; the connection stays open.
    using Responder = std::function<void(QTcpSocket *socket, const Request &request)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    const QList<Request> &requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    QByteArray m_headers;
    Responder m_responder;
    QList<Request> m_requests;
};
