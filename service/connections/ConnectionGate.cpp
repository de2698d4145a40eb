#include "service/connections/ConnectionGate.h"

#include "service/http/HttpReply.h"
#include "service/http/RequestLog.h"
#include "service/limits/ClientAddress.h"
#include "service/system/SystemResources.h"
#include "service/tls/TlsHandshakes.h"

#include <QAbstractHttpServer>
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

void ConnectionGate::setTlsConfiguration(const QSslConfiguration &configuration, ClientRateLimit::Clock clock)
{
    m_handshakes
        = new TlsHandshakes(configuration, std::min(m_limits.headTimeout, m_limits.timeout), std::move(clock), this);
    connect(m_handshakes, &TlsHandshakes::encrypted, this, [this](QSslSocket *socket) {
        adopt(socket);
        // A client gone since its handshake ended would never be told of.
        if (socket->state() != QAbstractSocket::ConnectedState)
            socket->deleteLater();
        else
            admit(socket);
    });
}

ConnectionGate::~ConnectionGate()
{
    qDeleteAll(std::exchange(m_sockets, {}));
}

void ConnectionGate::adopt(QTcpSocket *socket)
{
    m_sockets.insert(socket);
    connect(socket, &QObject::destroyed, this, [this, socket] { m_sockets.remove(socket); });
}

void ConnectionGate::bindTo(QAbstractHttpServer *server)
{
    m_server = server;
    m_server->bind(this);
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
        if (!room || !m_handshakes->start(descriptor, peer)) {
            SystemResources::closeDescriptor(descriptor);
            m_log.write({}, {}, 503, {});
        }
        return;
    }
    auto *socket = new QTcpSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    adopt(socket);
    if (room)
        admit(socket);
    else
        refuse(socket);
}

void ConnectionGate::admit(QTcpSocket *socket)
{
    auto *screen = new RequestScreen(socket, m_limits, m_log, m_budget);
    const quint64 number = m_admitted++;
    m_screens.emplace(number, Admitted { screen, screen->clientKey() });
    ++m_heldByClient[screen->clientKey()];
    m_mostOpen = std::max<qsizetype>(m_mostOpen, qsizetype(m_screens.size()));
    connect(screen, &QObject::destroyed, this, [this, number] { forget(number); });
    // A trusted proxy names the client behind it with each request.
    connect(screen, &RequestScreen::clientKeyChanged, this, [this, number, screen] {
        const auto admitted = m_screens.find(number);
        if (admitted == m_screens.end())
            return;
        if (--m_heldByClient[admitted->second.client] <= 0)
            m_heldByClient.remove(admitted->second.client);
        admitted->second.client = screen->clientKey();
        ++m_heldByClient[admitted->second.client];
    });
    addPendingConnection(socket);
    // The HTTP server tells which server has a connection for it with
    // QObject::sender(), a walk over the connections made to it, the newest
    // first, up to the gate's: each connection handed over makes one. Bound
    // anew, the gate's is the newest again, and found at once.
    disconnect(this, &QTcpServer::pendingConnectionAvailable, m_server, nullptr);
    m_server->bind(this);
}

qsizetype ConnectionGate::held(const QByteArray &client) const
{
    return m_heldByClient.value(client);
}

void ConnectionGate::forget(quint64 number)
{
    const auto admitted = m_screens.find(number);
    if (admitted == m_screens.end())
        return;
    if (--m_heldByClient[admitted->second.client] <= 0)
        m_heldByClient.remove(admitted->second.client);
    m_screens.erase(admitted);
    // Once most of many connections have gone, the memory they held is
    // handed back, after this turn has freed the rest of it.
    const auto open = qsizetype(m_screens.size());
    if (m_mostOpen - open >= returnedAfterConnections && open <= m_mostOpen / 2) {
        m_mostOpen = open;
        QTimer::singleShot(0, this, [] { SystemResources::returnFreedMemory(); });
    }
}

bool ConnectionGate::makeRoom(const std::optional<QByteArray> &client)
{
    std::optional<quint64> leaving;
    std::chrono::milliseconds longest { -1 };
    for (const auto &[number, admitted] : m_screens) {
        if (client && admitted.client != *client)
            continue;
        if (admitted.screen->isIdle()) {
            leaving = number;
            break;
        }
        if (const auto age = admitted.screen->headAge(); age && *age > longest) {
            leaving = number;
            longest = *age;
        }
    }
    if (!leaving)
        return false;
    RequestScreen *screen = m_screens.at(*leaving).screen;
    forget(*leaving);
    screen->closeNow();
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
