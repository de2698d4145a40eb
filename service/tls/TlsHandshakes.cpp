#include "service/tls/TlsHandshakes.h"

#include "service/limits/ClientAddress.h"
#include "service/system/SystemResources.h"

#include <QSslSocket>
#include <QTimer>
#include <QtNetwork/private/qsslsocket_p.h>

namespace {

// A handshake is mostly one signature; two threads keep up with far more
// than one client may start.
constexpr int handshakeThreads = 2;
// Handshakes in progress at once, and one client's share of them.
constexpr int mostInProgress = 256;
constexpr int mostInProgressPerClient = 8;
// Handshakes one client may start a second, and at once: a client that
// keeps its connections needs a few, a flood from one address is held to
// its share of the processor.
constexpr int handshakesPerSecond = 20;

} // namespace

TlsHandshakes::TlsHandshakes(const QSslConfiguration &configuration, std::chrono::milliseconds timeout,
    ClientRateLimit::Clock clock, QObject *parent)
    : QObject(parent)
    , m_configuration(configuration)
    , m_timeout(timeout)
    , m_started(handshakesPerSecond, std::chrono::seconds(1), std::move(clock))
{
    for (int i = 0; i < handshakeThreads; ++i) {
        auto thread = std::make_unique<QThread>();
        thread->setObjectName(QStringLiteral("TLS handshakes"));
        auto *context = new QObject;
        context->moveToThread(thread.get());
        // The handshakes still in progress go with the thread, on it.
        connect(
            thread.get(), &QThread::finished, context, [context] { delete context; }, Qt::DirectConnection);
        thread->start();
        QMetaObject::invokeMethod(context, &SystemResources::lowerThreadPriority);
        m_contexts.push_back(context);
        m_threads.push_back(std::move(thread));
    }
}

TlsHandshakes::~TlsHandshakes()
{
    for (const auto &thread : m_threads) {
        thread->quit();
        thread->wait();
    }
}

bool TlsHandshakes::start(qintptr descriptor, const QHostAddress &address)
{
    const QByteArray client = ClientAddress::key(address);
    int &byClient = m_inProgressByClient[client];
    if (m_inProgress >= mostInProgress || byClient >= mostInProgressPerClient
        || m_started.take(address, 1).count() > 0) {
        if (byClient == 0)
            m_inProgressByClient.remove(client);
        return false;
    }
    ++m_inProgress;
    ++byClient;
    QObject *context = m_contexts[m_next];
    m_next = (m_next + 1) % m_contexts.size();
    QMetaObject::invokeMethod(context, [this, context, descriptor, client] { shake(context, descriptor, client); });
    return true;
}

// On a handshake thread. This object outlives the threads, and what is
// posted back to it is dropped should it be gone by then.
void TlsHandshakes::shake(QObject *context, qintptr descriptor, const QByteArray &client)
{
    // A child of the context, so that it goes with the thread, until it is
    // handed over.
    auto *socket = new QSslSocket(context);
    const auto done = [this, client] { QMetaObject::invokeMethod(this, [this, client] { finished(client); }); };
    if (!socket->setSocketDescriptor(descriptor)) {
        SystemResources::closeDescriptor(descriptor);
        delete socket;
        done();
        return;
    }
    socket->setSslConfiguration(m_configuration);
    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    // Whatever ends it first, the handshake is counted out once.
    const auto drop = [socket, done] {
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->abort();
        socket->deleteLater();
        done();
    };
    connect(deadline, &QTimer::timeout, socket, drop);
    connect(socket, &QAbstractSocket::errorOccurred, socket, drop);
    connect(socket, &QAbstractSocket::disconnected, socket, drop);
    connect(socket, &QSslSocket::encrypted, socket, [this, socket, deadline, context, client] {
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        delete deadline;
        // Once the socket has finished the turn that told of it: it may
        // still be reading what came with the handshake's end.
        QMetaObject::invokeMethod(
            context, [this, socket, client] { handOver(socket, client); }, Qt::QueuedConnection);
    });
    deadline->start(m_timeout);
    startEncryption(socket);
}

void TlsHandshakes::startEncryption(QSslSocket *socket)
{
    // Qt would make a context (OpenSSL's, with its own copy of the key and
    // of the cipher lists) for each connection, and keep it as long as the
    // connection: the first one made serves every connection after it.
    std::shared_ptr<QSslContext> context;
    {
        const QMutexLocker locker(&m_contextMutex);
        context = m_context;
    }
    if (context)
        QSslSocketPrivate::checkSettingSslContext(socket, context);
    socket->startServerEncryption();
    if (!context) {
        const QMutexLocker locker(&m_contextMutex);
        if (!m_context)
            m_context = QSslSocketPrivate::sslContext(socket);
    }
}

void TlsHandshakes::handOver(QSslSocket *socket, const QByteArray &client)
{
    socket->setParent(nullptr);
    socket->moveToThread(thread());
    QMetaObject::invokeMethod(this, [this, socket, client] {
        finished(client);
        emit encrypted(socket, client);
    });
}

void TlsHandshakes::finished(const QByteArray &client)
{
    --m_inProgress;
    if (auto byClient = m_inProgressByClient.find(client); byClient != m_inProgressByClient.end() && --*byClient <= 0)
        m_inProgressByClient.erase(byClient);
}
