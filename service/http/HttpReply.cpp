/*
 * Serializes a reply into the bytes of an HTTP/1.1 response with a JSON body, and builds refusals
 * that close the connection.
 */
#include "service/http/HttpReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // Any other status is sent with the phrase "Status"; the numeric code before it is what
    // carries meaning.
    default:
        return "Status";
    }
}

} // namespace

QByteArray HttpReply::bytes() const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status)
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(json.size()) + "\r\n";
    for (const auto &[name, value] : fields)
        out += name + ": " + value + "\r\n";
    // closes wins over keepsAlive; with neither, no Connection field is sent and the HTTP/1.1
    // default applies.
    if (closes)
        out += "Connection: close\r\n";
    else if (keepsAlive)
        out += "Connection: keep-alive\r\n";
    out += "\r\n";
    if (!headOnly)
        out += json;
    return out;
}

HttpReply HttpReply::refusal(int status, const QString &message)
{
    HttpReply reply;
    reply.status = status;
    reply.json = QJsonDocument(QJsonObject { { QStringLiteral("message"), message } }).toJson(QJsonDocument::Compact);
    // Every refusal asks for the connection to be closed.
    reply.closes = true;
    return reply;
}

QString HttpReply::busyMessage()
{
    return QStringLiteral("The service is busy. Please try again later.");
}
