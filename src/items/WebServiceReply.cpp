#include "items/WebServiceReply.h"

#include "platform/system/HostLookup.h"
#include "platform/time/Scheduler.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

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

// The proxy the manager sends `url` through, if any: that proxy resolves
// the host, which this machine may not be able to.
bool goesThroughProxy(QNetworkAccessManager &network, const QUrl &url)
{
    QNetworkProxy proxy = network.proxy();
    if (proxy.type() == QNetworkProxy::DefaultProxy) {
        const QNetworkProxyQuery query(url);
        QNetworkProxyFactory *factory = network.proxyFactory();
        proxy = (factory ? factory->queryProxy(query) : QNetworkProxyFactory::proxyForQuery(query)).value(0);
    }
    return proxy.type() != QNetworkProxy::NoProxy && proxy.type() != QNetworkProxy::DefaultProxy;
}

} // namespace

WebServiceReply *WebServiceReply::get(const Services &services, QNetworkRequest request)
{
    return new WebServiceReply(services, bounded(std::move(request)), std::nullopt);
}

WebServiceReply *WebServiceReply::post(const Services &services, QNetworkRequest request, const QByteArray &body)
{
    return new WebServiceReply(services, bounded(std::move(request)), body);
}

QNetworkRequest WebServiceReply::bounded(QNetworkRequest request)
{
    request.setTransferTimeout(int(transferTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // A compressed answer is inflated only as far as it is read, and the
    // cap ends it: Qt's own check would fail it with a blank reason.
    request.setDecompressedSafetyCheckThreshold(-1);
    return request;
}

WebServiceReply::WebServiceReply(
    const Services &services, QNetworkRequest request, std::optional<QByteArray> upload)
    : QObject(&services.network)
    , m_network(services.network)
    , m_request(std::move(request))
    , m_upload(std::move(upload))
    , m_scheduler(services.scheduler)
    , m_hostLookup(services.hostLookup)
{
    m_deadlineTask = m_scheduler.singleShot(deadline, this, [this] {
        fail(QStringLiteral("The request took longer than %1 seconds.")
                 .arg(std::chrono::duration_cast<std::chrono::seconds>(deadline).count()));
    });
    if (goesThroughProxy(m_network, m_request.url()))
        send();
    else
        m_lookupId
            = m_hostLookup.lookUp(m_request.url().host(), this, [this](bool resolves) { hostLookedUp(resolves); });
}

void WebServiceReply::hostLookedUp(bool resolves)
{
    m_lookupId = -1;
    if (resolves) {
        send();
        return;
    }
    // Worded as the network access manager words it.
    m_errorString = QStringLiteral("Host %1 not found").arg(m_request.url().host());
    finish();
}

void WebServiceReply::send()
{
    // Its own lookup finds the address in the host cache.
    m_reply = m_upload ? m_network.post(m_request, *m_upload) : m_network.get(m_request);
    m_reply->setParent(this);
    // The answer is taken in as it comes, whatever its framing or encoding,
    // and the network read only a little ahead of it: past the cap the
    // request ends and its connection with it.
    m_reply->setReadBufferSize(readAheadBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &WebServiceReply::checkAnnouncedSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &WebServiceReply::takeAnswer);
    connect(m_reply, &QNetworkReply::finished, this, &WebServiceReply::finish);
}

void WebServiceReply::checkAnnouncedSize()
{
    if (m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > largestReplyBytes)
        failAsTooLarge();
}

void WebServiceReply::takeAnswer()
{
    if (!takeUpToCap())
        failAsTooLarge();
}

bool WebServiceReply::takeUpToCap()
{
    // A compressed answer is inflated as it is read, a piece at a time.
    while (m_body.size() <= largestReplyBytes) {
        const QByteArray piece = m_reply->read(largestReplyBytes + 1 - m_body.size());
        if (piece.isEmpty())
            break;
        m_body += piece;
    }
    return m_body.size() <= largestReplyBytes;
}

void WebServiceReply::failAsTooLarge()
{
    fail(QStringLiteral("The answer is larger than %1 bytes.").arg(largestReplyBytes));
}

void WebServiceReply::fail(const QString &why)
{
    if (m_lookupId != -1) {
        m_hostLookup.abort(m_lookupId);
        m_lookupId = -1;
        m_errorString = why;
        finish();
        return;
    }
    if (!m_reply || m_reply->isFinished())
        return;
    m_errorString = why;
    m_body.clear();
    m_reply->abort();
}

void WebServiceReply::finish()
{
    m_scheduler.cancel(m_deadlineTask);
    if (m_errorString.isEmpty())
        readAnswer();
    emit finished();
    deleteLater();
}

void WebServiceReply::readAnswer()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || failedInTransport(*m_reply)) {
        m_body.clear();
        m_errorString = m_reply->errorString();
        return;
    }
    if (!takeUpToCap()) {
        m_body.clear();
        m_errorString = QStringLiteral("The answer is larger than %1 bytes.").arg(largestReplyBytes);
        return;
    }
    m_status = status.toInt();
}
