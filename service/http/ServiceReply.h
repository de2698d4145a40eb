#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <chrono>

// What the service answers a request: a status and a JSON body.
struct ServiceReply {
    int status = 200;
    QJsonObject body;
    // The methods an address takes, with 405.
    QByteArray allow;
    // With 429: when the client may write again.
    std::chrono::seconds retryAfter { 0 };

    // The database or a decoding thread did not answer in time.
    static ServiceReply unavailable();
};
