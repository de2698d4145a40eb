#pragma once

#include "service/connections/RequestScreen.h"
#include "service/limits/BodyBudget.h"
#include "service/limits/ClientRateLimit.h"

#include <QHash>
#include <QSet>
#include <QSslConfiguration>
#include <QTcpServer>

#include <map>
#include <optional>

class QAbstractHttpServer;
class RequestLog;
class TlsHandshakes;

// The listening socket. It accepts each connection itself, has its TLS
// handshake run off this thread when configured, puts a RequestScreen in
// front of it, and only then passes the connection on to the HTTP server
// bound to it.
//
// It keeps at most a set number of connections open, and never so many
// that the process runs out of descriptors, and of them one client (an
// IPv4 address, an IPv6 /64) holds a quarter at most (or 64, if more). Past either, the idle
// connection open longest makes room, else the one whose head has taken
// longest so far; with neither, the newcomer is refused with 503. Should the
// process run out of descriptors all the same, it closes idle connections
// and goes on accepting. Neither accepting nor closing a connection costs
// more for the connections open beside it.
class ConnectionGate : public QTcpServer {
    Q_OBJECT
public:
    ConnectionGate(const RequestScreen::Limits &limits, int maxConnections, qint64 maxBodyMemory, RequestLog &log,
        QObject *parent = nullptr);
    // Closes the connections still open.
    ~ConnectionGate() override;

    // `clock` times the clients' allowances of handshakes.
    void setTlsConfiguration(const QSslConfiguration &configuration, ClientRateLimit::Clock clock = {});
    bool usesTls() const { return m_handshakes != nullptr; }
    // Hands every connection admitted to `server`, which takes the gate as
    // its child.
    void bindTo(QAbstractHttpServer *server);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    // Owns `socket` without being its parent: a parent's children are a
    // list, in which each child that goes is looked for.
    void adopt(QTcpSocket *socket);
    // Takes a connection whose handshake, if any, is over.
    void admit(QTcpSocket *socket);
    // Connections and handshakes in progress.
    int open() const;
    // Connections of `client`, a ClientAddress::key.
    qsizetype held(const QByteArray &client) const;
    // Among the connections of `client` (a ClientAddress::key) when given.
    bool makeRoom(const std::optional<QByteArray> &client = std::nullopt);
    // Counts the connection admitted as `number` no more.
    void forget(quint64 number);
    void refuse(QTcpSocket *socket);
    void acceptFailed(QAbstractSocket::SocketError error);

    RequestScreen::Limits m_limits;
    int m_maxConnections;
    int m_maxConnectionsPerClient;
    BodyBudget m_budget;
    RequestLog &m_log;
    // Runs the handshakes with TLS.
    TlsHandshakes *m_handshakes = nullptr;
    QAbstractHttpServer *m_server = nullptr;
    QSet<QTcpSocket *> m_sockets;
    struct Admitted {
        RequestScreen *screen;
        // Whose connection it counts as: ClientAddress::key.
        QByteArray client;
    };
    // Open connections by the order they were admitted in, the oldest first.
    std::map<quint64, Admitted> m_screens;
    quint64 m_admitted = 0;
    // Open connections by client.
    QHash<QByteArray, qsizetype> m_heldByClient;
    // The most connections open since memory was last handed back.
    qsizetype m_mostOpen = 0;
};
