#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// A whole HTTP/1.1 response with a JSON body, as the service writes it.
struct HttpReply {
    int status = 200;
    QByteArray json;
    // More header fields, such as Allow with a 405.
    QList<std::pair<QByteArray, QByteArray>> fields;
    // Says "Connection: close": the service closes the connection after it.
    bool closes = false;
    // Says "Connection: keep-alive", as an HTTP/1.0 client must be told.
    bool keepsAlive = false;
    // The answer to HEAD: its body's length without the body.
    bool headOnly = false;

    QByteArray bytes() const;

    // A refusal, {"message": `message`}; the connection closes after it.
    static HttpReply refusal(int status, const QString &message);
    // Why a request or connection the service has no room for now is refused.
    static QString busyMessage();
};
