#pragma once

#include "service/connections/RequestScreen.h"
#include "service/limits/BodyBudget.h"

#include <QList>
#include <QSslConfiguration>
#include <QTcpServer>

#include <optional>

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
// and goes on accepting.
class ConnectionGate : public QTcpServer {
    Q_OBJECT
public:
    ConnectionGate(const RequestScreen::Limits &limits, int maxConnections, qint64 maxBodyMemory, RequestLog &log,
        QObject *parent = nullptr);

    void setTlsConfiguration(const QSslConfiguration &configuration);
    bool usesTls() const { return m_handshakes != nullptr; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    // Takes a connection whose handshake, if any, is over.
    void admit(QTcpSocket *socket);
    // Connections and handshakes in progress.
    int open() const;
    // Connections of `client`, a ClientAddress::key.
    qsizetype held(const QByteArray &client) const;
    // Among the connections of `client` (a ClientAddress::key) when given.
    bool makeRoom(const std::optional<QByteArray> &client = std::nullopt);
    void refuse(QTcpSocket *socket);
    void acceptFailed(QAbstractSocket::SocketError error);

    RequestScreen::Limits m_limits;
    int m_maxConnections;
    int m_maxConnectionsPerClient;
    BodyBudget m_budget;
    RequestLog &m_log;
    // Runs the handshakes with TLS.
    TlsHandshakes *m_handshakes = nullptr;
    // Open connections, the oldest first.
    QList<RequestScreen *> m_screens;
    // The most connections open since memory was last handed back.
    qsizetype m_mostOpen = 0;
};
