#include "service/connections/RequestScreen.h"

#include "service/connections/SocketBuffers.h"
#include "service/http/FormText.h"
#include "service/http/RequestLog.h"
#include "service/limits/ClientAddress.h"

#include <QSslSocket>

namespace {

constexpr qint64 largestKeptBody = 64 * 1024;
// Body bytes granted at first, as they arrive; each further grant doubles
// what the body holds, so a body never holds more than twice what came.
constexpr qint64 bodyStep = 64 * 1024;
constexpr auto bodyRateCheck = std::chrono::seconds(1);
// Answers written and not yet taken by the client past which its next
// request waits: one that never reads holds no more than this and one answer.
constexpr qint64 mostUnsentBytes = 64 * 1024;

// Method and target of a head that could not be judged, for the log.
std::pair<QByteArray, QByteArray> requestLineFields(QByteArrayView head)
{
    const qsizetype newline = head.indexOf('\n');
    const QList<QByteArray> fields = head.first(newline < 0 ? head.size() : newline).trimmed().toByteArray().split(' ');
    if (fields.size() < 2)
        return {};
    return { fields[0], fields[1] };
}

} // namespace

RequestScreen::RequestScreen(QTcpSocket *socket, const Limits &limits, RequestLog &log, BodyBudget &budget)
    : QObject(socket)
    , m_socket(socket)
    , m_limits(limits)
    , m_client(socket->peerAddress())
    , m_clientKey(ClientAddress::key(m_client))
    , m_log(log)
    , m_budget(budget)
{
    // Nothing more than a head is read off the wire until a body is granted.
    m_socket->setReadBufferSize(m_limits.maxHeadBytes);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RequestScreen::timeOut);
    m_rateTimer.setInterval(bodyRateCheck);
    connect(&m_rateTimer, &QTimer::timeout, this, &RequestScreen::checkBodyRate);
    connect(socket, &QIODevice::readyRead, this, &RequestScreen::screen);
    connect(socket, &QIODevice::bytesWritten, this, [this] {
        if (!m_answering && !m_closing && m_socket->bytesToWrite() <= mostUnsentBytes)
            screen();
        releaseBuffersIfIdle();
    });
    // Over TLS, the answer is out once its encrypted bytes are.
    if (auto *tls = qobject_cast<QSslSocket *>(socket))
        connect(tls, &QSslSocket::encryptedBytesWritten, this, &RequestScreen::releaseBuffersIfIdle);
    m_timer.start(m_limits.timeout);
    // A connection handed over after its TLS handshake may hold a request
    // already, whose arrival was told before anyone listened.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &RequestScreen::screen, Qt::QueuedConnection);
    else
        releaseBuffersIfIdle();
}

RequestScreen::Handed RequestScreen::take()
{
    m_taken = true;
    return { m_parsed.method, m_parsed.target, m_clock, m_grant, m_client };
}

void RequestScreen::answer(HttpReply reply)
{
    // The HTTP server keeps the last body of a connection until the next
    // request: a large one is let go of with the connection, unless the
    // next request is here already.
    reply.closes = m_parsed.closesConnection || (m_parsed.contentLength > largestKeptBody && !m_nextArrival.isValid());
    reply.keepsAlive = m_parsed.http10;
    reply.headOnly = m_parsed.method == "HEAD";
    m_socket->write(reply.bytes());
    m_answering = false;
    if (reply.closes) {
        m_closing = true;
        m_socket->disconnectFromHost();
        return;
    }
    m_timer.start(m_limits.timeout);
    // Requests that came meanwhile are screened once this call is over.
    QMetaObject::invokeMethod(this, &RequestScreen::screen, Qt::QueuedConnection);
}

bool RequestScreen::isIdle() const
{
    return !m_reading && !m_answering && !m_closing;
}

std::optional<std::chrono::milliseconds> RequestScreen::headAge() const
{
    if (!m_reading || m_requestLength >= 0 || m_closing)
        return std::nullopt;
    return std::chrono::milliseconds(m_clock.elapsed());
}

void RequestScreen::releaseBuffersIfIdle()
{
    if (isIdle() && m_socket->bytesAvailable() == 0 && !m_socket->isTransactionStarted())
        SocketBuffers::release(m_socket);
}

void RequestScreen::closeNow()
{
    m_closing = true;
    // An answer still on its way goes out first.
    if (m_socket->bytesToWrite() > 0)
        m_socket->disconnectFromHost();
    else
        m_socket->abort();
}

void RequestScreen::screen()
{
    if (m_handingOver)
        return;
    if (m_closing) {
        dropInput();
        if (m_received >= m_drainUntil && m_socket->state() == QAbstractSocket::ConnectedState)
            m_socket->disconnectFromHost();
        return;
    }
    if (m_answering || (!m_reading && m_socket->bytesToWrite() > mostUnsentBytes)) {
        // Bytes behind the request being answered, or behind answers the
        // client has not taken, are held back from the server, which reads
        // whatever it is shown, until those answers are out.
        if (m_socket->bytesAvailable() > 0 && !m_nextArrival.isValid())
            m_nextArrival.start();
        holdBack();
        return;
    }
    if (!m_reading && m_socket->isTransactionStarted())
        m_socket->rollbackTransaction();
    QElapsedTimer arrival;
    arrival.start();
    while (m_socket->bytesAvailable() > 0 && !m_answering && !m_closing) {
        if (!m_reading)
            beginRequest();
        const QByteArray data = m_socket->read(m_socket->bytesAvailable());
        m_received += data.size();
        if (m_requestLength < 0) {
            const qsizetype scanned = m_head.size();
            m_head += QByteArrayView(data).first(std::min<qsizetype>(data.size(), m_limits.maxHeadBytes - scanned));
            const qsizetype headLength = HttpHead::end(m_head, std::max<qsizetype>(0, scanned - 3));
            if (headLength < 0) {
                if (m_head.size() >= m_limits.maxHeadBytes)
                    refuse(431, QStringLiteral("The request head is too large."));
                return;
            }
            if (!judgeHead(headLength))
                return;
        }
        if (m_received < m_requestLength) {
            if (m_received >= m_window)
                widenWindow();
            return;
        }
        handOver();
        // Bytes left over came with this request's last ones; the server,
        // told of them as well, must not read them before their turn.
        if (m_answering && m_socket->bytesAvailable() > 0) {
            m_nextArrival = arrival;
            holdBack();
        }
    }
}

void RequestScreen::holdBack()
{
    if (m_socket->bytesAvailable() == 0)
        return;
    if (!m_socket->isTransactionStarted())
        m_socket->startTransaction();
    m_socket->read(m_socket->bytesAvailable());
}

void RequestScreen::beginRequest()
{
    m_socket->startTransaction();
    m_reading = true;
    m_taken = false;
    m_grant.reset();
    m_head.clear();
    m_parsed = {};
    m_requestLength = -1;
    m_received = 0;
    m_drainUntil = 0;
    if (m_nextArrival.isValid()) {
        m_clock = m_nextArrival;
        m_nextArrival.invalidate();
    } else {
        m_clock.start();
    }
    m_timer.start(std::min(m_limits.headTimeout, m_limits.timeout));
}

bool RequestScreen::judgeHead(qsizetype headLength)
{
    const std::optional<HttpHead> head = HttpHead::parse(QByteArrayView(m_head).first(headLength));
    if (!head || !FormText::hasValidEscapes(head->target)) {
        refuse(400, QStringLiteral("The request is malformed."));
        return false;
    }
    m_parsed = *head;
    if (!m_limits.trustedProxies.isEmpty()) {
        m_client = m_limits.trustedProxies.client(m_socket->peerAddress(), head->forwardedFor);
        if (QByteArray key = ClientAddress::key(m_client); key != m_clientKey) {
            m_clientKey = std::move(key);
            emit clientKeyChanged();
        }
    }
    // Past twice the limit, a client still sending has had time to read.
    m_drainUntil = headLength + std::min(head->contentLength, 2 * m_limits.maxBodyBytes);
    // The HTTP server would read such a body as a request of its own.
    if (head->tooManyFields) {
        refuse(431, QStringLiteral("The request head is too large."));
        return false;
    }
    if (head->hasTransferEncoding) {
        refuse(411, QStringLiteral("Send the body with a Content-Length, not in chunks."));
        return false;
    }
    if (head->upgrades) {
        refuse(400, QStringLiteral("This service does not switch protocols."));
        return false;
    }
    if (head->contentLength > m_limits.maxBodyBytes) {
        refuse(413, QStringLiteral("The request body is too large."));
        return false;
    }
    m_headLength = headLength;
    m_requestLength = headLength + head->contentLength;
    const auto taken = std::chrono::milliseconds(m_clock.elapsed());
    m_timer.start(std::max(std::chrono::milliseconds(0), m_limits.timeout - taken));
    // Body bytes that came with the head are held already; more are read
    // once granted, the next byte telling that more is coming.
    const qint64 inHand = std::min(m_received, m_requestLength) - headLength;
    if (inHand > 0) {
        m_grant = m_budget.claim(m_client, inHand);
        if (!m_grant) {
            refuse(503, HttpReply::busyMessage());
            return false;
        }
    }
    m_window = m_received < m_requestLength ? m_received + 1 : m_requestLength;
    m_socket->setReadBufferSize(std::max(m_window, m_received));
    m_head.clear();
    if (m_received < m_requestLength) {
        m_bodyClock.start();
        m_rateTimer.start();
    }
    if (head->expectsContinue && m_received < m_requestLength)
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    return true;
}

bool RequestScreen::widenWindow()
{
    const qint64 granted = m_window - m_headLength - 1;
    const qint64 step = std::min(std::max(bodyStep, granted), m_requestLength - m_window + 1);
    const bool fits = m_grant ? m_grant->grow(step) : bool(m_grant = m_budget.claim(m_client, step));
    if (!fits) {
        refuse(503, HttpReply::busyMessage());
        return false;
    }
    m_window = m_headLength + granted + step + 1;
    m_socket->setReadBufferSize(std::min(m_window, m_requestLength));
    return true;
}

void RequestScreen::checkBodyRate()
{
    if (!m_reading || m_requestLength < 0 || m_received >= m_requestLength) {
        m_rateTimer.stop();
        return;
    }
    const auto late = std::chrono::milliseconds(m_bodyClock.elapsed()) - m_limits.bodyRateGrace;
    if (late.count() > 0 && (m_received - m_headLength) * 1000 < m_limits.minBodyRate * late.count())
        refuse(408, QStringLiteral("The request body arrives too slowly."));
}

void RequestScreen::handOver()
{
    m_rateTimer.stop();
    m_socket->rollbackTransaction();
    // The server reads all it is shown: the requests behind this one are
    // kept from it until it has read this one.
    QByteArray behind;
    if (m_socket->bytesAvailable() > m_requestLength) {
        const QByteArray request = m_socket->read(m_requestLength);
        behind = m_socket->readAll();
        unread(request);
    }
    m_socket->setReadBufferSize(m_limits.maxHeadBytes);
    m_reading = false;
    m_answering = true;
    m_timer.stop();
    m_handingOver = true;
    emit m_socket->readyRead();
    m_handingOver = false;
    if (m_taken && !m_socket->isTransactionStarted() && m_socket->bytesAvailable() == 0) {
        if (!m_closing)
            unread(behind);
        return;
    }
    // The server read the request differently from the screen, or not at
    // all: nothing more on this connection is safe.
    m_answering = false;
    m_closing = true;
    m_socket->abort();
}

void RequestScreen::unread(QByteArrayView bytes)
{
    for (auto byte = bytes.crbegin(); byte != bytes.crend(); ++byte)
        m_socket->ungetChar(*byte);
}

void RequestScreen::refuse(int status, const QString &message)
{
    m_rateTimer.stop();
    m_closing = true;
    m_reading = false;
    dropInput();
    HttpReply reply = HttpReply::refusal(status, message);
    reply.headOnly = m_parsed.method == "HEAD";
    m_socket->write(reply.bytes());
    if (m_received >= m_drainUntil)
        m_socket->disconnectFromHost();

    const auto [method, target]
        = m_parsed.method.isEmpty() ? requestLineFields(m_head) : std::pair { m_parsed.method, m_parsed.target };
    m_log.write(method, target, status, std::chrono::nanoseconds(m_clock.nsecsElapsed()));
    m_head.clear();
    m_grant.reset();
    // A client that does not take the answer is let go of after a while.
    m_timer.start(m_limits.timeout);
}

void RequestScreen::dropInput()
{
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    m_received += std::max<qint64>(0, m_socket->skip(m_socket->bytesAvailable()));
}

void RequestScreen::timeOut()
{
    if (m_closing) {
        m_socket->abort();
    } else if (m_reading) {
        refuse(408, QStringLiteral("The request took too long to arrive."));
    } else {
        m_closing = true;
        m_socket->disconnectFromHost();
        m_timer.start(m_limits.timeout);
    }
}
