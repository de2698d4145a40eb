#pragma once

#include "platform/time/Scheduler.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class HostLookup;
class QNetworkAccessManager;
class QNetworkReply;

// One exchange with the web service, kept within bounds whatever the server
// sends: the answer is read up to largestReplyBytes (as decoded, whatever
// its framing), past which the request ends and its connection is closed, the whole exchange ends
// by its deadline however slowly the bytes come, and a redirect is followed
// only to the request's own origin (scheme, host and port). Past any bound
// the request fails in transport. Unless a proxy carries it, the request
// goes out only once its host resolves: Qt sets up TLS for an https request
// as it takes it, and loads its backend for good even when the host is
// never reached. Deletes itself after `finished`.
class WebServiceReply : public QObject {
    Q_OBJECT
public:
    // The service's largest theme is 64 KiB; none of its answers comes near this.
    static constexpr qint64 largestReplyBytes = 1024 * 1024;
    // What the network is read ahead of the answer taken in.
    static constexpr qint64 readAheadBytes = 64 * 1024;
    // Time without progress, as the platform's loaders allow by default.
    static constexpr std::chrono::milliseconds transferTimeout = std::chrono::seconds(60);
    // The whole exchange, upload included.
    static constexpr std::chrono::milliseconds deadline = std::chrono::seconds(120);

    // What an exchange goes out through: the network, the clock of its
    // deadline and the lookup of its host.
    struct Services {
        QNetworkAccessManager &network;
        Scheduler &scheduler;
        HostLookup &hostLookup;
    };

    static WebServiceReply *get(const Services &services, QNetworkRequest request);
    static WebServiceReply *post(const Services &services, QNetworkRequest request, const QByteArray &body);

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
    WebServiceReply(const Services &services, QNetworkRequest request, std::optional<QByteArray> upload);
    static QNetworkRequest bounded(QNetworkRequest request);

    void hostLookedUp(bool resolves);
    void send();
    void checkAnnouncedSize();
    void takeAnswer();
    // Whether the answer taken in so far is within the cap.
    bool takeUpToCap();
    void failAsTooLarge();
    void fail(const QString &why);
    void finish();
    void readAnswer();

    QNetworkAccessManager &m_network;
    QNetworkRequest m_request;
    // The body of a POST; none for a GET.
    std::optional<QByteArray> m_upload;
    int m_lookupId = -1;
    QNetworkReply *m_reply = nullptr;
    Scheduler &m_scheduler;
    HostLookup &m_hostLookup;
    Scheduler::TaskId m_deadlineTask = 0;
    std::optional<int> m_status;
    QByteArray m_body;
    QString m_errorString;
};
