// The service's screen against Qt's HTTP server, on request heads: whatever
// head the screen lets through, the server reads with the same method,
// target and body length, without chunks and without a switch of protocols. The server takes the
// request line as far as its first newline and hands the fields after it,
// blank line included, to Qt's own header parser, used here as it is.
#include "service/http/HttpHead.h"

#include <QtNetwork/private/qhttpheaderparser_p.h>

#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype end = HttpHead::end(input);
    if (end < 0)
        return 0;
    const std::optional<HttpHead> head = HttpHead::parse(input.first(end));
    // A length past every limit is refused whatever it reads as.
    if (!head || head->tooManyFields || head->hasTransferEncoding || head->upgrades
        || head->contentLength == std::numeric_limits<qint64>::max()) {
        return 0;
    }

    // Qt skips blank lines and white space before the request line.
    qsizetype start = 0;
    while (start < end && QByteArrayView(" \t\v\r\n").contains(input[start]))
        ++start;
    const qsizetype requestLineEnd = input.indexOf('\n', start);
    if (requestLineEnd < 0 || requestLineEnd >= end)
        abort();
    // Method and target end at the first blank each, more blanks skipped.
    QByteArrayView requestLine = input.sliced(start, requestLineEnd - start);
    if (requestLine.endsWith('\r'))
        requestLine.chop(1);
    const qsizetype methodEnd = requestLine.indexOf(' ');
    qsizetype targetStart = methodEnd + 1;
    while (methodEnd >= 0 && targetStart < requestLine.size() && requestLine[targetStart] == ' ')
        ++targetStart;
    const qsizetype targetEnd = methodEnd < 0 ? -1 : requestLine.indexOf(' ', targetStart);
    if (targetEnd < 0 || requestLine.first(methodEnd) != head->method
        || requestLine.sliced(targetStart, targetEnd - targetStart) != head->target) {
        abort();
    }
    QHttpHeaderParser parser;
    if (!parser.parseHeaders(input.sliced(requestLineEnd + 1, end - requestLineEnd - 1)))
        abort();
    bool ok = false;
    const qint64 length = qint64(parser.firstHeaderField("content-length").toULongLong(&ok));
    if ((ok ? length : 0) != head->contentLength)
        abort();
    if (parser.combinedHeaderValue("transfer-encoding").toLower().contains("chunked")
        || parser.combinedHeaderValue("connection").toLower().contains("upgrade")) {
        abort();
    }
    return 0;
}
