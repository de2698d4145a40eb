#include "ConnectionGate.h"

#include "HttpReply.h"
#include "RequestLog.h"
#include "SystemResources.h"

#include <QSslSocket>
#include <QTimer>

#include <algorithm>

namespace {

// Many clients connecting at once wait in the kernel's queue, not in retries.
constexpr int listenBacklog = 1024;
// Descriptors kept free of connections, for the database, the log and the
// listening socket: a connection past the system's limit could not even
// be accepted to make room for it.
constexpr long reservedDescriptors = 32;
// Out of descriptors, this many idle connections are closed at a time...
constexpr int closedForDescriptors = 16;
// ...and accepting starts again after this pause, after any failed accept.
constexpr auto descriptorPause = std::chrono::milliseconds(100);
// One client address may hold this share of the body memory, or one largest body.
constexpr qint64 bodyMemoryShares = 4;
// One client address may hold this share of the connections, or at least this many.
constexpr int connectionShares = 4;
constexpr int leastConnectionsPerClient = 64;

} // namespace

ConnectionGate::ConnectionGate(const RequestScreen::Limits &limits, int maxConnections, qint64 maxBodyMemory,
    RequestLog &log, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
    , m_maxConnections(int(std::min<long>(maxConnections,
          std::max(1L, SystemResources::openFileLimit().value_or(maxConnections) - reservedDescriptors))))
    , m_maxConnectionsPerClient(std::max(m_maxConnections / connectionShares, leastConnectionsPerClient))
    , m_budget(maxBodyMemory, std::max(limits.maxBodyBytes, maxBodyMemory / bodyMemoryShares))
    , m_log(log)
{
    setListenBacklogSize(listenBacklog);
    connect(this, &QTcpServer::acceptError, this, &ConnectionGate::acceptFailed);
}

void ConnectionGate::setTlsConfiguration(const QSslConfiguration &configuration)
{
    m_tls = configuration;
}

void ConnectionGate::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = socketFor(descriptor);
    if (!socket)
        return;
    const QHostAddress client = socket->peerAddress();
    const auto held = std::count_if(m_screens.cbegin(), m_screens.cend(),
        [&client](const RequestScreen *screen) { return screen->client() == client; });
    if ((held >= m_maxConnectionsPerClient && !makeRoom(client))
        || (m_screens.size() >= m_maxConnections && !makeRoom())) {
        refuse(socket);
        return;
    }
    auto *screen = new RequestScreen(socket, m_limits, m_log, m_budget);
    m_screens.append(screen);
    connect(screen, &QObject::destroyed, this, [this, screen] { m_screens.removeOne(screen); });
    if (auto *tlsSocket = qobject_cast<QSslSocket *>(socket))
        tlsSocket->startServerEncryption();
    addPendingConnection(socket);
}

QTcpSocket *ConnectionGate::socketFor(qintptr descriptor)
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
        return nullptr;
    }
    return socket;
}

bool ConnectionGate::makeRoom(const std::optional<QHostAddress> &client)
{
    RequestScreen *leaving = nullptr;
    std::chrono::milliseconds longest { -1 };
    for (RequestScreen *screen : std::as_const(m_screens)) {
        if (client && screen->client() != *client)
            continue;
        if (screen->isIdle()) {
            leaving = screen;
            break;
        }
        if (const auto age = screen->headAge(); age && *age > longest) {
            leaving = screen;
            longest = *age;
        }
    }
    if (!leaving)
        return false;
    m_screens.removeOne(leaving);
    leaving->closeNow();
    return true;
}

void ConnectionGate::refuse(QTcpSocket *socket)
{
    const HttpReply reply = HttpReply::refusal(503, HttpReply::busyMessage());
    // Over TLS the answer waits for the handshake; either way the
    // connection goes once it is written.
    if (auto *tlsSocket = qobject_cast<QSslSocket *>(socket))
        tlsSocket->startServerEncryption();
    socket->write(reply.bytes());
    socket->disconnectFromHost();
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(m_limits.timeout, socket, &QObject::deleteLater);
    m_log.write({}, {}, reply.status, {});
}

void ConnectionGate::acceptFailed(QAbstractSocket::SocketError error)
{
    // The server stops accepting after any such error; without this it
    // would never accept again.
    if (error == QAbstractSocket::SocketResourceError) {
        int closed = 0;
        while (closed < closedForDescriptors && makeRoom())
            ++closed;
        m_log.note(QStringLiteral("Out of file descriptors: %1 idle or slow connections closed").arg(closed));
    }
    QTimer::singleShot(descriptorPause, this, &QTcpServer::resumeAccepting);
}
