/*
 * Stands in front of each socket and reads a request itself inside a read transaction: it buffers
 * the head up to a limit, judges it (parse, no chunked bodies, body size), waits for the declared
 * body, then rolls the transaction back and re-emits readyRead so the server reads the same bytes.
 * m_reading marks a request in progress, m_handingOver blocks re-entry during that hand-over, and
 * m_closing discards all later input. One timer covers the whole request, then idle time between
 * requests, then the grace after a refusal or close.
 */
#include "RequestScreen.h"

#include "RequestLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Bad Request";
    }
}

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

RequestScreen::RequestScreen(QTcpSocket *socket, const Limits &limits, RequestLog &log)
    : QObject(socket)
    , m_socket(socket)
    , m_limits(limits)
    , m_log(log)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RequestScreen::timeOut);
    connect(socket, &QIODevice::readyRead, this, &RequestScreen::screen);
    m_timer.start(m_limits.timeout);
}

std::chrono::nanoseconds RequestScreen::requestAge() const
{
    return std::chrono::nanoseconds(m_clock.nsecsElapsed());
}

void RequestScreen::screen()
{
    // handOver() re-emits readyRead, which would otherwise call back into this slot while the
    // server reads.
    if (m_handingOver)
        return;
    if (m_closing) {
        dropInput();
        return;
    }
    while (m_socket->bytesAvailable() > 0) {
        if (!m_reading)
            beginRequest();
        const QByteArray data = m_socket->read(m_socket->bytesAvailable());
        m_received += data.size();
        if (m_requestLength < 0) {
            const qsizetype scanned = m_head.size();
            // Only bytes up to maxHeadBytes are copied: with 8192 allowed, 8000 held and 500
            // arriving, 192 are appended, though all 500 count in m_received.
            m_head += QByteArrayView(data).first(std::min<qsizetype>(data.size(), m_limits.maxHeadBytes - scanned));
            // Rescanning the last three bytes already held finds a head end split across two
            // reads.
            const qsizetype headLength = HttpHead::end(m_head, std::max<qsizetype>(0, scanned - 3));
            if (headLength < 0) {
                if (m_head.size() >= m_limits.maxHeadBytes)
                    refuse(431, QStringLiteral("The request head is too large."));
                return;
            }
            // Runs once per request, since it sets m_requestLength to a non-negative length.
            if (!judgeHead(headLength))
                return;
        }
        // Waits until head and declared body have all arrived; extra pipelined bytes stay for the
        // next loop pass.
        if (m_received < m_requestLength)
            return;
        handOver();
        if (m_closing)
            return;
    }
}

void RequestScreen::beginRequest()
{
    // The server leaves an empty transaction open after it has looked for more.
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    // Everything read from here on can be replayed to the server by the rollback in handOver().
    m_socket->startTransaction();
    m_reading = true;
    m_head.clear();
    m_parsed = {};
    m_requestLength = -1;
    m_received = 0;
    m_clock.start();
    // The whole request, not each read, must arrive within one timeout.
    m_timer.start(m_limits.timeout);
}

bool RequestScreen::judgeHead(qsizetype headLength)
{
    const std::optional<HttpHead> head = HttpHead::parse(QByteArrayView(m_head).first(headLength));
    if (!head) {
        refuse(400, QStringLiteral("The request is malformed."));
        return false;
    }
    // Stored before the checks so that a refusal logs this method and target.
    m_parsed = *head;
    if (head->hasTransferEncoding) {
        refuse(411, QStringLiteral("Send the body with a Content-Length, not in chunks."));
        return false;
    }
    if (head->contentLength > m_limits.maxBodyBytes) {
        refuse(413, QStringLiteral("The request body is too large."));
        return false;
    }
    // A 300-byte head with Content-Length 1000 makes the request 1300 bytes.
    m_requestLength = headLength + head->contentLength;
    m_head.clear();
    // Sent only when the body has not already arrived with the head.
    if (head->expectsContinue && m_received < m_requestLength)
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    return true;
}

void RequestScreen::handOver()
{
    // Puts the read position back at the request's first byte, so the server sees it whole.
    m_socket->rollbackTransaction();
    m_reading = false;
    m_handingOver = true;
    emit m_socket->readyRead();
    m_handingOver = false;
    if (m_socket->isTransactionStarted()) {
        // The server still waits for bytes that belong to this request as
        // screened: it reads the request differently, so nothing more is safe.
        m_closing = true;
        m_socket->abort();
        return;
    }
    if (m_parsed.closesConnection) {
        m_closing = true;
        m_socket->disconnectFromHost();
    }
    // From here the timer measures idle time before the next request.
    m_timer.start(m_limits.timeout);
}

void RequestScreen::refuse(int status, const QString &message)
{
    m_closing = true;
    // With m_reading cleared, the next timeout aborts instead of refusing again with 408.
    m_reading = false;
    dropInput();
    const QByteArray body
        = QJsonDocument(QJsonObject { { QStringLiteral("message"), message } }).toJson(QJsonDocument::Compact);
    m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status)
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body);
    m_socket->disconnectFromHost();

    // An unparsed head is logged from its raw first line, so m_head is cleared only after this.
    const auto [method, target]
        = m_parsed.method.isEmpty() ? requestLineFields(m_head) : std::pair { m_parsed.method, m_parsed.target };
    m_log.write(method, target, status, requestAge());
    m_head.clear();
    // A client that does not take the answer is let go of after a while.
    m_timer.start(m_limits.timeout);
}

void RequestScreen::dropInput()
{
    // Committing first means the skipped bytes are not kept for a rollback.
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    m_socket->skip(m_socket->bytesAvailable());
}

void RequestScreen::timeOut()
{
    if (m_closing) {
        m_socket->abort();
    } else if (m_reading) {
        refuse(408, QStringLiteral("The request took too long to arrive."));
    } else {
        // An idle connection past its timeout is closed gently, then aborted if still open after
        // one more timeout.
        m_closing = true;
        m_socket->disconnectFromHost();
        m_timer.start(m_limits.timeout);
    }
}
