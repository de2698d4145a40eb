#include "ConnectionGate.h"

#include <QSslSocket>

namespace {

// Many clients connecting at once wait in the kernel's queue, not in retries.
constexpr int listenBacklog = 1024;

} // namespace

ConnectionGate::ConnectionGate(const RequestScreen::Limits &limits, RequestLog &log, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
    , m_log(log)
{
    setListenBacklogSize(listenBacklog);
}

void ConnectionGate::setTlsConfiguration(const QSslConfiguration &configuration)
{
    m_tls = configuration;
}

void ConnectionGate::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nullptr;
    if (m_tls) {
        auto *tlsSocket = new QSslSocket(this);
        tlsSocket->setSslConfiguration(*m_tls);
        socket = tlsSocket;
    } else {
        socket = new QTcpSocket(this);
    }
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    new RequestScreen(socket, m_limits, m_log);
    if (auto *tlsSocket = qobject_cast<QSslSocket *>(socket))
        tlsSocket->startServerEncryption();
    addPendingConnection(socket);
}
