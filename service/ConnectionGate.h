#pragma once

#include "RequestScreen.h"

#include <QSslConfiguration>
#include <QTcpServer>

#include <optional>

class RequestLog;

// The listening socket. It accepts each connection itself, puts a
// RequestScreen in front of it, starts TLS when configured, and only then
// passes the connection on to the HTTP server bound to it.
class ConnectionGate : public QTcpServer {
    Q_OBJECT
public:
    ConnectionGate(const RequestScreen::Limits &limits, RequestLog &log, QObject *parent = nullptr);

    void setTlsConfiguration(const QSslConfiguration &configuration);
    bool usesTls() const { return m_tls.has_value(); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    RequestScreen::Limits m_limits;
    RequestLog &m_log;
    std::optional<QSslConfiguration> m_tls;
};
