#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QSslSocket>

#include <memory>

// One answer as a client reads it off the wire.
struct HttpAnswer {
    // 0: the connection closed or nothing came in time.
    int status = 0;
    // Names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    QJsonObject json() const;
    QString message() const { return json().value(QLatin1String("message")).toString(); }
};

// A raw client connection on 127.0.0.1 for tests that send requests byte by
// byte as they please: split, pipelined, stalled, oversized. Waiting runs
// the event loop, so a service in the same process keeps serving.
class HttpConnection {
public:
    // From `from` when given, such as another loopback address (127.0.0.2)
    // to stand for another client; to ::1 from an IPv6 one.
    explicit HttpConnection(quint16 port, bool tls = false, const QHostAddress &from = {});

    bool isConnected() const;
    void send(const QByteArray &bytes);
    // Takes nothing more off the wire until the next read(): answers wait
    // in the kernel's queues, as with a client that does not read them.
    void holdAnswers();
    // The next answer (interim "100 Continue" ones included).
    HttpAnswer read(int timeoutMs = 60'000);
    // Whether the service has read every byte sent, within the time: none
    // waits in this socket nor in the kernel's queues on either side.
    bool waitUntilRead(int timeoutMs = 60'000);
    // Bytes sent that wait, unread by the service, in its kernel's queue.
    qint64 unreadByService() const;
    // Bytes of answers that wait here, in the kernel's queue, unread.
    qint64 unreadHere() const;
    // Whether the service closed the connection within the time.
    bool waitForClosed(int timeoutMs);
    // Every byte not yet read as an answer, once the service has closed
    // the connection or the time is up.
    QByteArray rawUntilClosed(int timeoutMs);

private:
    std::unique_ptr<QSslSocket> m_socket;
    QByteArray m_buffer;
};

// Sends one request on a fresh connection and reads its answer.
HttpAnswer exchange(quint16 port, const QByteArray &request);

// A request with a body and its Content-Length.
QByteArray postRequest(const QByteArray &path, const QByteArray &contentType, const QByteArray &body);
QByteArray getRequest(const QByteArray &target);
