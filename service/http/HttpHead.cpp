/*
 * Reads an HTTP/1.x request head from raw bytes. end finds where the head stops, so a caller knows
 * when it has all of it. parse turns the request line and header fields into the flags HttpHead
 * carries and returns nothing for a malformed head. Both skip leading blank lines and accept lines
 * ending in LF or CRLF; field names are matched in lower case.
 */
#include "service/http/HttpHead.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype mostFields = 100;

qsizetype firstLineStart(QByteArrayView bytes)
{
    qsizetype start = 0;
    // Stray line ends before the request line are counted here; both end and parse start after
    // them.
    while (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n'))
        ++start;
    return start;
}

QByteArrayView withoutCarriageReturn(QByteArrayView line)
{
    return line.endsWith('\r') ? line.chopped(1) : line;
}

bool isToken(QByteArrayView name)
{
    static constexpr QByteArrayView punctuation("!#$%&'*+-.^_`|~");
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || punctuation.contains(c);
    });
}

std::optional<qint64> parseContentLength(QByteArrayView value)
{
    if (value.isEmpty())
        return std::nullopt;
    qint64 length = 0;
    for (const char c : value) {
        // Digits only, since the value arrives trimmed: a sign, an inner blank or a
        // comma-separated list of lengths makes the field malformed.
        if (c < '0' || c > '9')
            return std::nullopt;
        // Checked before multiplying: once another digit could pass the largest qint64, the length
        // saturates at that maximum instead of wrapping, so an absurd length still reads as too
        // large.
        if (length > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::numeric_limits<qint64>::max();
        length = length * 10 + (c - '0');
    }
    return length;
}

} // namespace

qsizetype HttpHead::end(QByteArrayView bytes, qsizetype from)
{
    const qsizetype start = firstLineStart(bytes);
    // A head ends at an LF followed by another LF or by CR LF. For "GET / HTTP/1.1\r\nHost:
    // x\r\n\r\n" the match is the LF ending the Host line at index 24, followed by "\r\n", so the
    // end is 24 + 3 = 27, the full length.
    for (qsizetype pos = bytes.indexOf('\n', std::max(start, from)); pos >= 0; pos = bytes.indexOf('\n', pos + 1)) {
        if (pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
            return pos + 2;
        if (pos + 2 < bytes.size() && bytes[pos + 1] == '\r' && bytes[pos + 2] == '\n')
            return pos + 3;
    }
    return -1;
}

std::optional<HttpHead> HttpHead::parse(QByteArrayView head)
{
    head = head.sliced(firstLineStart(head));
    QList<QByteArrayView> lines;
    for (qsizetype begin = 0; begin < head.size();) {
        qsizetype newline = head.indexOf('\n', begin);
        if (newline < 0)
            newline = head.size();
        lines << withoutCarriageReturn(head.sliced(begin, newline - begin));
        begin = newline + 1;
    }
    // Drops the blank line that ended the head, so every line after the first must be a field.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return std::nullopt;

    const QList<QByteArray> requestLine = lines.constFirst().toByteArray().split(' ');
    // Split on single spaces, so two spaces in a row give an empty part, four parts in all, and
    // the line is refused.
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || requestLine[1].isEmpty()
        || (requestLine[2] != "HTTP/1.1" && requestLine[2] != "HTTP/1.0")) {
        return std::nullopt;
    }

    HttpHead parsed;
    parsed.method = requestLine[0];
    parsed.target = requestLine[1];
    QList<QByteArray> connectionOptions;
    bool sawLength = false;
    int hosts = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // A folded continuation line starts with a blank, so its name is no token and the head is
        // refused, as is a line with nothing before its colon.
        if (colon <= 0 || !isToken(line.first(colon)))
            return std::nullopt;
        // Set from each field's index, so after the loop it is true exactly when there are more
        // than 100 fields.
        parsed.tooManyFields = i > mostFields;
        const QByteArray name = line.first(colon).toByteArray().toLower();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (value.contains('\0'))
            return std::nullopt;
        if (name == "host") {
            ++hosts;
        } else if (name == "content-length") {
            const std::optional<qint64> length = parseContentLength(value);
            // A second Content-Length is refused even when it repeats the same number.
            if (!length || sawLength)
                return std::nullopt;
            parsed.contentLength = *length;
            sawLength = true;
        } else if (name == "transfer-encoding") {
            parsed.hasTransferEncoding = true;
        } else if (name == "expect") {
            // The last Expect field decides.
            parsed.expectsContinue = value.compare("100-continue", Qt::CaseInsensitive) == 0;
        } else if (name == "x-forwarded-for") {
            parsed.forwardedFor += (parsed.forwardedFor.isEmpty() ? "" : ",") + value.toByteArray();
        } else if (name == "upgrade") {
            parsed.upgrades = true;
        } else if (name == "connection") {
            // A server may take any mention of it as a switch of protocols.
            parsed.upgrades = parsed.upgrades || value.toByteArray().toLower().contains("upgrade");
            for (const QByteArray &option : value.toByteArray().toLower().split(','))
                connectionOptions << option.trimmed();
        }
    }
    parsed.http10 = requestLine[2] == "HTTP/1.0";
    // An HTTP/1.1 request names its host once: with none or two, a server
    // and a proxy before it may each take another for it.
    if (!parsed.http10 && hosts != 1)
        return std::nullopt;
    // Options were lowercased, split on commas and trimmed, so "keep-alive, Close" counts as
    // close.
    parsed.closesConnection
        = connectionOptions.contains("close") || (parsed.http10 && !connectionOptions.contains("keep-alive"));
    return parsed;
}

QByteArrayView HttpHead::mediaType(QByteArrayView value)
{
    const qsizetype semicolon = value.indexOf(';');
    return (semicolon < 0 ? value : value.first(semicolon)).trimmed();
}
