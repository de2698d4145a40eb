#pragma once

#include "service/http/ServiceReply.h"
#include "service/store/StoreWork.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <QVersionNumber>

#include <functional>
#include <variant>

class ClientRateLimit;

// A request as the endpoints see it, whole and within the limits.
struct ServiceRequest {
    QByteArray method;
    // Percent-decoded, but for escaped delimiters ("%2F"): they name no address.
    QString path;
    QUrlQuery query;
    QByteArray contentType;
    QByteArray body;
    // Who sent it.
    QHostAddress client;
};

// A reply at once, or the work still to be done with the database.
using EndpointOutcome = std::variant<ServiceReply, StoreWork>;

// What the service answers at each address. A reply never repeats text
// from the request; refusals carry a fixed "message" that never contains
// "success", which the program would read as an accepted submission.
class ServiceEndpoints {
public:
    // Requests that store something are counted against `writeLimit`.
    ServiceEndpoints(const QVersionNumber &latestVersion, ClientRateLimit &writeLimit);

    struct Handling {
        std::function<EndpointOutcome()> run;
        // It decodes an image: run it where it holds up no other request.
        bool costly = false;
    };
    // How to handle `request`; running it reads nothing but the request, so
    // it may run on any thread.
    Handling route(const ServiceRequest &request) const;

    // The service's addresses, as a request's target spells them: only
    // those are ever logged.
    static QList<QByteArray> addresses();

private:
    struct Route {
        QByteArray path;
        QByteArray method;
        EndpointOutcome (ServiceEndpoints::*handler)(const ServiceRequest &) const;
        bool costly;
        bool writes;
    };
    static const QList<Route> &routes();

    EndpointOutcome sendFeedback(const ServiceRequest &request) const;
    EndpointOutcome subscribe(const ServiceRequest &request) const;
    EndpointOutcome checkForUpdates(const ServiceRequest &request) const;
    EndpointOutcome submitCommunityDock(const ServiceRequest &request) const;
    EndpointOutcome themeByID(const ServiceRequest &request) const;

    QVersionNumber m_latestVersion;
    ClientRateLimit &m_writeLimit;
};
