#pragma once

#include "platform/Scheduler.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// One exchange with the web service, kept within bounds whatever the server
// sends: the answer is read up to largestReplyBytes, the whole exchange ends
// by its deadline however slowly the bytes come, and a redirect is followed
// only to the request's own origin (scheme, host and port). Past any bound
// the request fails in transport. Deletes itself after `finished`.
class WebServiceReply : public QObject {
    Q_OBJECT
public:
    // The service's largest theme is 64 KiB; none of its answers comes near this.
    static constexpr qint64 largestReplyBytes = 1024 * 1024;
    // Time without progress, as the platform's loaders allow by default.
    static constexpr std::chrono::milliseconds transferTimeout = std::chrono::seconds(60);
    // The whole exchange, upload included.
    static constexpr std::chrono::milliseconds deadline = std::chrono::seconds(120);

    static WebServiceReply *get(QNetworkAccessManager &network, QNetworkRequest request);
    static WebServiceReply *post(QNetworkAccessManager &network, QNetworkRequest request, const QByteArray &body);

    // Once finished: the answer's HTTP status, none when the request failed
    // in transport (no answer, a broken or unbounded one, a redirect away).
    std::optional<int> status() const { return m_status; }
    // The answer's body, also under an error status: it is the service's answer.
    const QByteArray &body() const { return m_body; }
    // Why the request failed in transport.
    const QString &errorString() const { return m_errorString; }

signals:
    void finished();

private:
    explicit WebServiceReply(QNetworkReply *reply);
    static QNetworkRequest bounded(QNetworkRequest request);

    void checkSize();
    void fail(const QString &why);
    void finish();

    QNetworkReply *m_reply;
    Scheduler &m_scheduler;
    Scheduler::TaskId m_deadlineTask = 0;
    std::optional<int> m_status;
    QByteArray m_body;
    QString m_errorString;
};
