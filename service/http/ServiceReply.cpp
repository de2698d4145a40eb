/*
 * Builds the 503 reply, whose JSON message asks the client to try again later.
 */
#include "service/http/ServiceReply.h"

#include <QString>

ServiceReply ServiceReply::unavailable()
{
    return { 503,
        QJsonObject { { QStringLiteral("message"),
            QStringLiteral("The service is unavailable right now. Please try again later.") } },
        {} };
}
