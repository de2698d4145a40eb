/*
 * Tries one TLS handshake against itself: a server on a loopback port with the given
 * configuration, and a client that does not verify the peer. A local event loop runs until the
 * client is encrypted, either side reports an error, or the timeout fires. The error text, trimmed
 * of trailing colons and spaces, is the answer.
 */
#include "service/tls/TlsCheck.h"

#include <QEventLoop>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

namespace TlsCheck {

namespace {

constexpr auto handshakeTimeout = std::chrono::seconds(5);

} // namespace

std::optional<QString> refusal(const QSslConfiguration &configuration)
{
    QSslServer server;
    server.setSslConfiguration(configuration);
    // Port 0 lets the system pick a free port, read back by serverPort below.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return QStringLiteral("cannot try the certificate: %1").arg(server.errorString());

    std::optional<QString> error;
    QEventLoop loop;
    // The server's error is kept first: the client's error only fills an empty one, though the
    // timeout overwrites either.
    QObject::connect(&server, &QSslServer::errorOccurred, &loop, [&](QSslSocket *socket) {
        error = socket->errorString();
        loop.quit();
    });
    QSslSocket client;
    client.setPeerVerifyMode(QSslSocket::VerifyNone);
    QObject::connect(&client, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
    QObject::connect(&client, &QAbstractSocket::errorOccurred, &loop, [&] {
        if (!error)
            error = client.errorString();
        loop.quit();
    });
    QTimer::singleShot(handshakeTimeout, &loop, [&] {
        error = QStringLiteral("no TLS handshake within %1 s").arg(handshakeTimeout.count());
        loop.quit();
    });
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());
    loop.exec();
    if (error) {
        // OpenSSL's messages can end in an empty detail ("…: ").
        while (error->endsWith(QLatin1Char(':')) || error->endsWith(QLatin1Char(' ')))
            error->chop(1);
    }
    return error;
}

} // namespace TlsCheck
