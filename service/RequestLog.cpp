/*
 * Formats one line per request, with a UTC timestamp, method, path without its query, status and
 * milliseconds, and hands it to a sink, which is standard error by default. Client text is cut and
 * escaped first, so it stays on one line.
 */
#include "RequestLog.h"

#include <QDateTime>

#include <cstdio>

namespace {

constexpr qsizetype longestField = 200;

// The text as a client sent it can hold anything: keep printable ASCII,
// percent-encode the rest, so a line stays one line.
QByteArray printable(QByteArrayView text)
{
    // A dash keeps the field count fixed, as when ConnectionGate logs a refusal with empty method
    // and target.
    if (text.isEmpty())
        return "-";
    QByteArray out;
    // At most 200 bytes are kept before escaping, so an escaped field can reach 600 characters.
    for (const char c : text.first(std::min(text.size(), longestField))) {
        const auto byte = uchar(c);
        // Space, control bytes, bytes from 0x7f up and '%' itself become %XX: a space is %20 and
        // '%' is %25, so escapes stay unambiguous.
        if (byte > 0x20 && byte < 0x7f && byte != '%')
            out += c;
        else
            out += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

} // namespace

RequestLog::RequestLog()
    : RequestLog([](const QByteArray &line) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    })
{
}

RequestLog::RequestLog(Sink sink)
    : m_sink(std::move(sink))
{
}

void RequestLog::write(const QByteArray &method, const QByteArray &target, int status, std::chrono::nanoseconds elapsed)
{
    const qsizetype query = target.indexOf('?');
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    m_sink(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + ' ' + printable(method) + ' '
        + printable(QByteArrayView(target).first(query < 0 ? target.size() : query)) + ' ' + QByteArray::number(status)
        + ' ' + QByteArray::number(ms, 'f', 1) + "ms\n");
}
