/*
 * The first process listens on a local socket, and any later process sends its URL there as one
 * line instead of starting. claim() decides which role this process takes. acceptConnections()
 * then reads one newline-ended line per connection, drops anything too long or not a valid vantrel
 * URL, and emits urlReceived for the rest.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// Applies separately to connecting and to writing, so a hand-off waits about two seconds at most.
constexpr int handOffTimeoutMs = 1000;
// A URL longer than this is no hand-off of ours.
constexpr qint64 maximumMessage = 4096;

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // Every start that uses the default computes the same path, so all of them meet at one socket.
    return folder + QStringLiteral("/vantrel-app.socket");
}

bool SingleInstance::claim(const QUrl &url)
{
    QLocalSocket running;
    running.connectToServer(m_serverName);
    if (running.waitForConnected(handOffTimeoutMs)) {
        // The newline ends the message; the receiver waits for it with canReadLine().
        running.write(url.toEncoded() + '\n');
        running.waitForBytesWritten(handOffTimeoutMs);
        running.disconnectFromServer();
        return false;
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nothing answered: a socket left behind by a program that crashed is in the way.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName))
        return true;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // One connection carries one line: the URL.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // With no newline yet, reading waits for more data, unless more than 4096 bytes
                // are already buffered.
                if (socket->bytesAvailable() > maximumMessage)
                    socket->abort();
                return;
            }
            // The read is capped, so a line longer than the limit comes back without its newline
            // and is dropped below.
            const QByteArray line = socket->readLine(maximumMessage + 1);
            // The connection is closed after the first line, and any data after it is discarded.
            socket->abort();
            if (!line.endsWith('\n'))
                return;
            const QUrl url = QUrl::fromEncoded(line.trimmed(), QUrl::StrictMode);
            if (url.isValid() && url.scheme() == QLatin1String("vantrel"))
                emit urlReceived(url);
        });
    }
}
