#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <QVersionNumber>

#include <chrono>
#include <functional>
#include <variant>

class ClientWriteLimit;
class ServiceStore;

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

struct ServiceReply {
    int status = 200;
    QJsonObject body;
    // The methods an address takes, with 405.
    QByteArray allow;
    // With 429: when the client may write again.
    std::chrono::seconds retryAfter { 0 };
};

// The part of a request's handling that needs the database; it runs where
// the store's connection lives.
using StoreWork = std::function<ServiceReply(ServiceStore &store)>;
// A reply at once, or the work still to be done with the database.
using EndpointOutcome = std::variant<ServiceReply, StoreWork>;

// What the service answers at each address. A reply never repeats text
// from the request; refusals carry a fixed "message" that never contains
// "success", which the program would read as an accepted submission.
class ServiceEndpoints {
public:
    // Requests that store something are counted against `writeLimit`.
    ServiceEndpoints(const QVersionNumber &latestVersion, ClientWriteLimit &writeLimit);

    struct Handling {
        std::function<EndpointOutcome()> run;
        // It decodes an image: run it where it holds up no other request.
        bool costly = false;
    };
    // How to handle `request`; running it reads nothing but the request, so
    // it may run on any thread.
    Handling route(const ServiceRequest &request) const;

    // The database did not answer in time.
    static ServiceReply unavailable();

    // Whether `path`, as a request's target spells it, is one of the
    // service's addresses: only those are ever logged.
    static bool isAddress(QByteArrayView path);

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
    ClientWriteLimit &m_writeLimit;
};
