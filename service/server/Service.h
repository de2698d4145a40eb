#pragma once

#include "service/endpoints/ServiceEndpoints.h"
#include "service/http/RequestLog.h"
#include "service/limits/ClientRateLimit.h"
#include "service/options/ServiceOptions.h"
#include "service/server/ServiceHttpServer.h"

#include <QObject>
#include <QString>

#include <optional>

class ConnectionGate;

// The whole web service in one object: its database, its endpoints, the
// HTTP server and the gate in front of it.
class Service : public QObject {
    Q_OBJECT
public:
    // `clock` times the clients' allowances of writes and TLS handshakes.
    explicit Service(const ServiceOptions &options, RequestLog::Sink logSink = {}, ClientRateLimit::Clock clock = {},
        QObject *parent = nullptr);
    ~Service() override;

    // Opens the database and starts listening; why not, otherwise.
    std::optional<QString> start();

    // "http://ADDR:PORT" (https with TLS) once started.
    QString origin() const;

private:
    std::optional<QString> setUpTls();

    ServiceOptions m_options;
    ClientRateLimit::Clock m_clock;
    RequestLog m_log;
    ClientRateLimit m_writeLimit;
    ServiceEndpoints m_endpoints;
    ServiceHttpServer m_http;
    ConnectionGate *m_gate;
};
