#include "items/WebServiceReply.h"

#include "platform/Platform.h"
#include "platform/Scheduler.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Errors from the content range on are the HTTP status's, whose body is
// still an answer; below it the connection, proxy or redirect failed, and a
// protocol failure is a reply that cannot be read.
bool failedInTransport(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    return error != QNetworkReply::NoError
        && (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure);
}

} // namespace

WebServiceReply *WebServiceReply::get(QNetworkAccessManager &network, QNetworkRequest request)
{
    return new WebServiceReply(network.get(bounded(std::move(request))));
}

WebServiceReply *WebServiceReply::post(QNetworkAccessManager &network, QNetworkRequest request, const QByteArray &body)
{
    return new WebServiceReply(network.post(bounded(std::move(request)), body));
}

QNetworkRequest WebServiceReply::bounded(QNetworkRequest request)
{
    request.setTransferTimeout(int(transferTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

WebServiceReply::WebServiceReply(QNetworkReply *reply)
    : QObject(reply->manager())
    , m_reply(reply)
    , m_scheduler(Platform::scheduler())
{
    m_reply->setParent(this);
    // One byte more than an answer may hold: the network is read no further
    // than that, and a full buffer ends the request.
    m_reply->setReadBufferSize(largestReplyBytes + 1);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &WebServiceReply::checkSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &WebServiceReply::checkSize);
    connect(m_reply, &QNetworkReply::finished, this, &WebServiceReply::finish);
    m_deadlineTask = m_scheduler.singleShot(deadline, this, [this] {
        fail(QStringLiteral("The request took longer than %1 seconds.")
                 .arg(std::chrono::duration_cast<std::chrono::seconds>(deadline).count()));
    });
}

void WebServiceReply::checkSize()
{
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (m_reply->bytesAvailable() > largestReplyBytes || announced.toLongLong() > largestReplyBytes)
        fail(QStringLiteral("The answer is larger than %1 bytes.").arg(largestReplyBytes));
}

void WebServiceReply::fail(const QString &why)
{
    if (m_reply->isFinished())
        return;
    m_errorString = why;
    m_reply->abort();
}

void WebServiceReply::finish()
{
    m_scheduler.cancel(m_deadlineTask);
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (m_errorString.isEmpty() && status.isValid() && !failedInTransport(*m_reply)) {
        m_status = status.toInt();
        m_body = m_reply->readAll();
    } else if (m_errorString.isEmpty()) {
        m_errorString = m_reply->errorString();
    }
    emit finished();
    deleteLater();
}
