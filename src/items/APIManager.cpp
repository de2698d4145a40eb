/*
 * Sends form-encoded POST requests to the web service and turns each reply into an APIResult.
 * postFormRequest builds the address from the user defaults, encodes the parameters as the body
 * and posts through WebServiceReply. When the reply finishes, resultOf checks for an answer first,
 * then the status code, then the JSON body, and decodeResponse takes the "message" text.
 */
#include "items/APIManager.h"

#include "items/WebService.h"
#include "items/WebServiceReply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace {

APIResult decodeResponse(const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return APIError{APIError::Kind::Decoding, parseError.errorString()};
    const QJsonValue message = document.object().value(QStringLiteral("message"));
    // A body that parses but is no object, such as ["x"], ends here as a Decoding error.
    if (!document.isObject() || !message.isString())
        return APIError{APIError::Kind::Decoding, QStringLiteral("The answer holds no message.")};
    return APIResponse{message.toString()};
}

APIResult resultOf(const WebServiceReply &reply)
{
    // No status means no HTTP answer came at all.
    if (!reply.status())
        return APIError{APIError::Kind::Transport, reply.errorString()};
    // Only 200 counts; a 201 or 204 is still a BadServerResponse.
    if (*reply.status() != 200) {
        return APIError{APIError::Kind::BadServerResponse,
                        QStringLiteral("The server answered with status %1.").arg(*reply.status())};
    }
    return decodeResponse(reply.body());
}

} // namespace

QStringList encodeFormParameters(const FormParameters &parameters)
{
    QStringList fields;
    // QMap iterates in key order, so fields come out sorted by key. Example: {"a b": "x&y"} gives
    // "a%20b=x%26y". The output is plain ASCII, so reading it as Latin-1 loses nothing.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        fields << QString::fromLatin1(QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value()));
    return fields;
}

APIManager::APIManager(UserDefaults &defaults, Scheduler &scheduler, HostLookup &hostLookup, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_scheduler(scheduler)
    , m_hostLookup(hostLookup)
    , m_network(new QNetworkAccessManager(this))
{
}

APIManager::~APIManager() = default;

void APIManager::postFormRequest(const QString &endpoint, const FormParameters &parameters, QObject *context,
                                 Completion completion)
{
    const QUrl url = WebService::formEndpoint(endpoint, m_defaults);
    if (!url.isValid()) {
        // Queued on `context`, so the error reaches the caller after this call returns, and never
        // if `context` is destroyed first.
        QMetaObject::invokeMethod(
            context,
            [completion] { completion(APIError{APIError::Kind::BadUrl, QStringLiteral("The address is not valid.")}); },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = encodeFormParameters(parameters).join(QLatin1Char('&')).toLatin1();

    WebServiceReply *reply
        = WebServiceReply::post({*m_network, m_scheduler, m_hostLookup}, request, body);
    // The connection's receiver is `context`, so the completion is dropped if `context` is gone
    // when the reply finishes.
    connect(reply, &WebServiceReply::finished, context, [reply, completion] { completion(resultOf(*reply)); });
}
