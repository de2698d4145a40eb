#include "service/connections/ConnectionGate.h"

#include "service/http/HttpReply.h"
#include "service/http/RequestLog.h"
#include "service/limits/ClientAddress.h"
#include "service/system/SystemResources.h"
#include "service/tls/TlsHandshakes.h"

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
// One client may hold this share of the body memory, or one largest body.
constexpr qint64 bodyMemoryShares = 4;
// One client may hold this share of the connections, or at least this many.
constexpr int connectionShares = 4;
constexpr int leastConnectionsPerClient = 64;
// Connections that, once gone, are worth handing their memory back for:
// each held a few kilobytes, in pages the allocator keeps otherwise.
constexpr qsizetype returnedAfterConnections = 1000;

} // namespace

ConnectionGate::ConnectionGate(
    const RequestScreen::Limits &limits, int maxConnections, qint64 maxBodyMemory, RequestLog &log, QObject *parent)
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
    m_handshakes = new TlsHandshakes(configuration, std::min(m_limits.headTimeout, m_limits.timeout), this);
    connect(m_handshakes, &TlsHandshakes::encrypted, this, [this](QSslSocket *socket) {
        socket->setParent(this);
        // A client gone since its handshake ended would never be told of.
        if (socket->state() != QAbstractSocket::ConnectedState)
            socket->deleteLater();
        else
            admit(socket);
    });
}

int ConnectionGate::open() const
{
    return int(m_screens.size()) + (m_handshakes ? m_handshakes->inProgress() : 0);
}

void ConnectionGate::incomingConnection(qintptr descriptor)
{
    const QHostAddress peer = SystemResources::peerAddress(descriptor);
    // A trusted proxy speaks for many clients: its connections count as
    // theirs once their heads name them.
    const QByteArray client = ClientAddress::key(peer);
    const bool clientHasRoom = m_limits.trustedProxies.contains(peer) || held(client) < m_maxConnectionsPerClient;
    const bool room = (clientHasRoom || makeRoom(client)) && (open() < m_maxConnections || makeRoom());
    if (m_handshakes) {
        // Over TLS nothing can be answered before a handshake: a connection
        // without room for one is closed. The handshake's thread makes a
        // TLS socket of its own on the descriptor.
        if (!room || !m_handshakes->start(descriptor, client)) {
            SystemResources::closeDescriptor(descriptor);
            m_log.write({}, {}, 503, {});
        }
        return;
    }
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (room)
        admit(socket);
    else
        refuse(socket);
}

void ConnectionGate::admit(QTcpSocket *socket)
{
    auto *screen = new RequestScreen(socket, m_limits, m_log, m_budget);
    m_screens.append(screen);
    m_mostOpen = std::max(m_mostOpen, m_screens.size());
    connect(screen, &QObject::destroyed, this, [this, screen] {
        m_screens.removeOne(screen);
        // Once most of many connections have gone, the memory they held is
        // handed back, after this turn has freed the rest of it.
        if (m_mostOpen - m_screens.size() >= returnedAfterConnections && m_screens.size() <= m_mostOpen / 2) {
            m_mostOpen = m_screens.size();
            QTimer::singleShot(0, this, [] { SystemResources::returnFreedMemory(); });
        }
    });
    addPendingConnection(socket);
}

qsizetype ConnectionGate::held(const QByteArray &client) const
{
    return std::count_if(m_screens.cbegin(), m_screens.cend(),
        [&client](const RequestScreen *screen) { return screen->clientKey() == client; });
}

bool ConnectionGate::makeRoom(const std::optional<QByteArray> &client)
{
    RequestScreen *leaving = nullptr;
    std::chrono::milliseconds longest { -1 };
    for (RequestScreen *screen : std::as_const(m_screens)) {
        if (client && screen->clientKey() != *client)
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
