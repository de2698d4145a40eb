#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrlQuery>
#include <QVersionNumber>

class ServiceStore;

// A request as the endpoints see it, whole and within the limits.
struct ServiceRequest {
    QByteArray method;
    // Percent-decoded.
    QString path;
    QUrlQuery query;
    QByteArray contentType;
    QByteArray body;
};

struct ServiceReply {
    int status = 200;
    QJsonObject body;
    // The methods an address takes, with 405.
    QByteArray allow;
};

// What the service answers at each address. A reply never repeats text
// from the request; refusals carry a fixed "message" that never contains
// "success", which the program would read as an accepted submission.
class ServiceEndpoints {
public:
    ServiceEndpoints(ServiceStore &store, const QVersionNumber &latestVersion);

    ServiceReply handle(const ServiceRequest &request);

private:
    ServiceReply sendFeedback(const ServiceRequest &request);
    ServiceReply subscribe(const ServiceRequest &request);
    ServiceReply checkForUpdates(const ServiceRequest &request);
    ServiceReply submitCommunityDock(const ServiceRequest &request);
    ServiceReply themeByID(const ServiceRequest &request);

    ServiceStore &m_store;
    QVersionNumber m_latestVersion;
};
