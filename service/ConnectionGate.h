#pragma once

#include "BodyBudget.h"
#include "RequestScreen.h"

#include <QList>
#include <QSslConfiguration>
#include <QTcpServer>

#include <optional>

class RequestLog;

// The listening socket. It accepts each connection itself, puts a
// RequestScreen in front of it, starts TLS when configured, and only then
// passes the connection on to the HTTP server bound to it.
//
// It keeps at most a set number of connections open, and never so many
// that the process runs out of descriptors, and of them one client address
// holds a quarter at most (or 64, if more). Past either, the idle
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
    bool usesTls() const { return m_tls.has_value(); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QTcpSocket *socketFor(qintptr descriptor);
    // Among the connections of `client` when given.
    bool makeRoom(const std::optional<QHostAddress> &client = std::nullopt);
    void refuse(QTcpSocket *socket);
    void acceptFailed(QAbstractSocket::SocketError error);

    RequestScreen::Limits m_limits;
    int m_maxConnections;
    int m_maxConnectionsPerClient;
    BodyBudget m_budget;
    RequestLog &m_log;
    std::optional<QSslConfiguration> m_tls;
    // Open connections, the oldest first.
    QList<RequestScreen *> m_screens;
};
