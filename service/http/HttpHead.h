#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The head of an HTTP/1.x request (request line and header fields), read as
// far as a connection's screen must judge it before the server sees it.
struct HttpHead {
    QByteArray method;
    QByteArray target;
    // 0 without a Content-Length; the largest value when it does not fit.
    qint64 contentLength = 0;
    bool hasTransferEncoding = false;
    bool expectsContinue = false;
    // It asks to switch protocols (an Upgrade field, or "Connection: upgrade").
    bool upgrades = false;
    // The client wants the connection closed after the answer: it said
    // "Connection: close", or speaks HTTP/1.0 without asking to keep it.
    bool closesConnection = false;
    // An HTTP/1.0 client: one that asked to keep the connection must be told
    // it is kept, or it waits for the close that ends the answer.
    bool http10 = false;
    // More than 100 fields: past that Qt's HTTP server reads none at all,
    // the Content-Length neither.
    bool tooManyFields = false;
    // The X-Forwarded-For fields, joined by commas as one list; a proxy's
    // word, taken only from a proxy the operator trusts.
    QByteArray forwardedFor;

    // Where the head in `bytes` ends, just past its blank line, or -1 while it
    // goes on. Blank lines before the request line belong to no head.
    // `from` lets a caller resume a search over bytes it has already scanned.
    static qsizetype end(QByteArrayView bytes, qsizetype from = 0);

    // Nothing when the head is malformed: no request line of three parts, a
    // method or field name that is not a token (RFC 9110: letters, digits and
    // !#$%&'*+-.^_`|~), a version other than HTTP/1.x, a folded line, a
    // Content-Length that is not one plain number, a NUL in a field value,
    // or, in HTTP/1.1, other than one Host field.
    static std::optional<HttpHead> parse(QByteArrayView head);

    // A field value such as a Content-Type without its parameters, in the
    // case it came in: "multipart/form-data" of "multipart/form-data; boundary=x".
    static QByteArrayView mediaType(QByteArrayView value);
};
