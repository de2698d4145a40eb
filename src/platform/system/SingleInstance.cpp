#include "platform/system/SingleInstance.h"

#include "platform/time/Scheduler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <chrono>
#include <optional>

#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr int handOffTimeoutMs = 1000;
// How long a start waits for a running instance to answer. One whose event loop
// is held up longer still has the URL in its queue and reads it once back, so a
// start that waits no more leaves it there rather than run a second program.
constexpr std::chrono::milliseconds answerTimeout = 5s;
// What the running instance answers to a URL it took.
constexpr char taken[] = "taken\n";
// An instance that quits drops what it had not read; the start's next turn
// finds it gone, or the start that ran in its place.
constexpr int handOffTurns = 3;
// A URL longer than this is no hand-off of ours.
constexpr qint64 maximumMessage = 4096;
// A hand-off sends its line at once; a connection that stays silent is closed.
constexpr std::chrono::milliseconds silentConnectionLimit = 2s;
// Long enough for a start that holds the lock to connect, clean up and listen.
constexpr int instanceLockTimeoutMs = 10000;

// The X display without its screen ("host:0.1" is display "host:0"), fit for a file name.
QString displayName()
{
    QString display = qEnvironmentVariable("DISPLAY");
    const qsizetype colon = display.lastIndexOf(u':');
    if (const qsizetype dot = display.indexOf(u'.', colon); colon >= 0 && dot >= 0)
        display.truncate(dot);
    return display.replace(u'/', u'_');
}

// A folder of this user's that no one else may enter: made so where it is missing.
bool isPrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo folder(path);
    QDir().mkpath(folder.path());
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return folder.isDir() && !folder.isSymLink() && folder.ownerId() == ::getuid() && !(folder.permissions() & others);
}

// Where the socket goes: the session's runtime folder, else a folder of this
// user's own in the temporary folder, else one in their cache. Never a name
// that another user could take first.
QString privateFolder()
{
    const QString candidates[] = {
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
        QDir::tempPath() + QStringLiteral("/vantrel-") + QString::number(::getuid()),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/vantrel"),
    };
    for (const QString &folder : candidates) {
        if (isPrivateFolder(folder))
            return folder;
    }
    return {};
}

// The user of the process at the other end of a local socket.
std::optional<uint> peerUser(const QLocalSocket &socket)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
    , m_user(::getuid())
{
}

SingleInstance::~SingleInstance()
{
    stopListening();
}

QString SingleInstance::defaultServerName()
{
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return {};
    const QString display = displayName();
    if (display.isEmpty())
        return folder + QStringLiteral("/vantrel-app.socket");
    return folder + QStringLiteral("/vantrel-app-") + display + QStringLiteral(".socket");
}

void SingleInstance::setUser(uint user)
{
    m_user = user;
}

bool SingleInstance::claim(const QUrl &url, Scheduler &scheduler)
{
    // With no private place for the socket, this start runs on its own.
    if (m_serverName.isEmpty())
        return true;
    for (int turn = 0; turn < handOffTurns; ++turn) {
        QLocalSocket running;
        {
            // Starts at the same moment take turns, so that only the first one listens. Should the
            // lock not come, this start goes on as before: better two docks than none.
            QLockFile lock(lockName());
            lock.tryLock(instanceLockTimeoutMs);
            if (!connectToRunning(running)) {
                listen(scheduler);
                return true;
            }
        }
        // Waited for with the lock released: an instance that quits takes it to stop listening.
        if (handOff(running, url) == HandOff::Taken)
            return false;
    }
    // Every turn met a listener that hung up unanswered: leave it the URL rather than run twice.
    return false;
}

bool SingleInstance::handToRunning(const QUrl &url) const
{
    if (m_serverName.isEmpty())
        return false;
    QLocalSocket running;
    return connectToRunning(running) && handOff(running, url) == HandOff::Taken;
}

void SingleInstance::stopListening()
{
    if (!m_server)
        return;
    // Closing removes the socket file: in the starts' turn it is still this server's own, as a
    // start replaces it only in its turn and once nothing answers. Closing also hangs up on the
    // starts it had not read, which then take another turn.
    QLockFile lock(lockName());
    lock.tryLock(instanceLockTimeoutMs);
    delete m_server;
    m_server = nullptr;
}

bool SingleInstance::connectToRunning(QLocalSocket &running) const
{
    running.connectToServer(m_serverName);
    return running.waitForConnected(handOffTimeoutMs) && peerUser(running) == m_user;
}

SingleInstance::HandOff SingleInstance::handOff(QLocalSocket &running, const QUrl &url) const
{
    running.write(url.toEncoded() + '\n');
    running.waitForBytesWritten(handOffTimeoutMs);
    const QDeadlineTimer deadline(answerTimeout);
    while (!running.canReadLine() && running.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    if (running.canReadLine())
        return running.readLine() == taken ? HandOff::Taken : HandOff::Dropped;
    // Hung up unanswered: the instance quit before it read the URL. Still connected: it is busy.
    return running.state() == QLocalSocket::ConnectedState ? HandOff::Taken : HandOff::Dropped;
}

void SingleInstance::listen(Scheduler &scheduler)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nothing answered: a socket left behind by a program that crashed is in the way.
    QLocalServer::removeServer(m_serverName);
    if (m_server->listen(m_serverName))
        connect(m_server, &QLocalServer::newConnection, this, [this, &scheduler] { acceptConnections(scheduler); });
}

QString SingleInstance::lockName() const
{
    return m_serverName + QStringLiteral(".lock");
}

void SingleInstance::acceptConnections(Scheduler &scheduler)
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (peerUser(*socket) != m_user) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        scheduler.singleShot(silentConnectionLimit, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        // One connection carries one line: the URL.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maximumMessage)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(maximumMessage + 1);
            const QUrl url = QUrl::fromEncoded(line.trimmed(), QUrl::StrictMode);
            if (!line.endsWith('\n') || !url.isValid() || url.scheme() != QLatin1String("vantrel")) {
                socket->abort();
                return;
            }
            // Answered before the URL is acted on, so the start is not kept waiting on it.
            socket->write(taken);
            socket->flush();
            socket->disconnectFromServer();
            emit urlReceived(url);
        });
    }
}
