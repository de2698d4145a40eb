/*
 * A raw test client: the constructor connects, plainly or over TLS without verifying the peer,
 * optionally from a bound local address, and waits up to five seconds for the outcome. send()
 * writes at once, and read() parses answers out of m_buffer, which keeps bytes across calls, so
 * answers that arrive together come out one per read(). The waiting helpers read the kernel's TCP
 * queues from /proc/net/tcp to tell whether sent bytes still wait on either side. Every wait runs
 * the event loop through QTest::qWaitFor.
 */
#include "HttpConnection.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include <tuple>

QJsonObject HttpAnswer::json() const
{
    return QJsonDocument::fromJson(body).object();
}

HttpConnection::HttpConnection(quint16 port, bool tls, const QHostAddress &from)
    : m_socket(std::make_unique<QSslSocket>())
{
    if (!from.isNull())
        m_socket->bind(from);
    if (tls) {
        m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        m_socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        std::ignore = QTest::qWaitFor(
            [this] { return m_socket->isEncrypted() || m_socket->state() == QAbstractSocket::UnconnectedState; }, 5000);
    } else {
        const bool v6 = from.protocol() == QAbstractSocket::IPv6Protocol;
        m_socket->connectToHost(v6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost, port);
        std::ignore = QTest::qWaitFor(
            [this] {
                return m_socket->state() != QAbstractSocket::ConnectingState
                    && m_socket->state() != QAbstractSocket::HostLookupState;
            },
            5000);
    }
}

bool HttpConnection::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void HttpConnection::send(const QByteArray &bytes)
{
    m_socket->write(bytes);
    m_socket->flush();
}

void HttpConnection::holdAnswers()
{
    m_socket->setReadBufferSize(1);
}

HttpAnswer HttpConnection::read(int timeoutMs)
{
    // Undoes holdAnswers(): a read buffer size of 0 puts no limit on what the socket takes in.
    m_socket->setReadBufferSize(0);
    HttpAnswer answer;
    // True once m_buffer holds a full head and body; it fills `answer` and consumes those bytes,
    // leaving any later answer in the buffer for the next read().
    auto complete = [&] {
        m_buffer += m_socket->readAll();
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return false;
        const QList<QByteArray> lines = m_buffer.first(headEnd).split('\n');
        QHash<QByteArray, QByteArray> headers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            headers.insert(lines[i].first(colon).trimmed().toLower(), lines[i].sliced(colon + 1).trimmed());
        }
        // Without Content-Length the body counts as empty.
        const qsizetype length = headers.value("content-length", "0").toLongLong();
        // For a head ending at offset 40 with length 10, complete needs 40 + 4 + 10 = 54 buffered
        // bytes.
        if (m_buffer.size() < headEnd + 4 + length)
            return false;
        answer.status = lines.constFirst().split(' ').value(1).toInt();
        answer.headers = headers;
        answer.body = m_buffer.sliced(headEnd + 4, length);
        m_buffer.remove(0, headEnd + 4 + length);
        return true;
    };
    std::ignore = QTest::qWaitFor(
        [&] { return complete() || m_socket->state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
    // One last try after the wait, for bytes that came in together with the close.
    if (answer.status == 0)
        complete();
    return answer;
}

namespace {

struct KernelQueues {
    // Bytes sent and not yet acknowledged by the peer.
    qint64 unacknowledged = -1;
    // Bytes received and not yet read by the socket's owner.
    qint64 unread = -1;
};

// The IPv4 socket from `local` to `remote` as /proc/net/tcp lists it.
KernelQueues kernelQueues(quint16 local, quint16 remote)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    // /proc/net/tcp writes ports as four upper-case hex digits after a colon: 8080 gives ":1F90 ".
    // The appended space makes endsWith match the whole port, not a suffix of it.
    const QByteArray ends = ':' + QByteArray::number(local, 16).rightJustified(4, '0').toUpper() + ' ';
    const QByteArray remoteEnd = ':' + QByteArray::number(remote, 16).rightJustified(4, '0').toUpper() + ' ';
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The header line and other sockets fail these checks; the first line matching both ports
        // wins, whatever its addresses.
        if (fields.size() < 5 || !(fields[1] + ' ').endsWith(ends) || !(fields[2] + ' ').endsWith(remoteEnd))
            continue;
        // Field 4 is "tx_queue:rx_queue" in hex; a socket not found leaves both at -1.
        const QList<QByteArray> queues = fields[4].split(':');
        return { queues.value(0).toLongLong(nullptr, 16), queues.value(1).toLongLong(nullptr, 16) };
    }
    return {};
}

} // namespace

bool HttpConnection::waitUntilRead(int timeoutMs)
{
    const quint16 client = m_socket->localPort();
    const quint16 service = m_socket->peerPort();
    return QTest::qWaitFor(
        [&] {
            m_socket->flush();
            // Done only when nothing waits in this socket, nothing sent is unacknowledged, and the
            // service's end of the same connection has read everything.
            return m_socket->bytesToWrite() == 0 && kernelQueues(client, service).unacknowledged == 0
                && kernelQueues(service, client).unread == 0;
        },
        timeoutMs);
}

qint64 HttpConnection::unreadByService() const
{
    return kernelQueues(m_socket->peerPort(), m_socket->localPort()).unread;
}

qint64 HttpConnection::unreadHere() const
{
    return kernelQueues(m_socket->localPort(), m_socket->peerPort()).unread;
}

bool HttpConnection::waitForClosed(int timeoutMs)
{
    return QTest::qWaitFor(
        [this] {
            m_buffer += m_socket->readAll();
            return m_socket->state() == QAbstractSocket::UnconnectedState;
        },
        timeoutMs);
}

QByteArray HttpConnection::rawUntilClosed(int timeoutMs)
{
    // Whether the service closed in time is not reported; the bytes gathered so far are returned
    // either way.
    std::ignore = waitForClosed(timeoutMs);
    return std::exchange(m_buffer, {});
}

HttpAnswer exchange(quint16 port, const QByteArray &request)
{
    HttpConnection connection(port);
    connection.send(request);
    return connection.read();
}

QByteArray postRequest(const QByteArray &path, const QByteArray &contentType, const QByteArray &body)
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray getRequest(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}
