#pragma once

#include "service/endpoints/ServiceEndpoints.h"
#include "service/limits/DecodeQueue.h"
#include "service/store/DatabaseWorkers.h"

#include <QAbstractHttpServer>

class RequestLog;

// Answers each request the screen lets through with the endpoints' reply
// as JSON, and logs it. Work that decodes an image runs on a small pool of
// its own and work that needs the database on the database's workers, a
// connection each, so
// the thread that accepts and screens connections never waits for either.
class ServiceHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    ServiceHttpServer(const ServiceEndpoints &endpoints, RequestLog &log, const DatabaseUrl &database,
        std::chrono::milliseconds databaseTimeout, int databaseConnections, std::chrono::milliseconds longestDecodeWait,
        QObject *parent = nullptr);
    // Waits for the work already running.
    ~ServiceHttpServer() override;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    using Answer = std::function<void(ServiceReply)>;
    void proceed(EndpointOutcome outcome, const Answer &answer);

    const ServiceEndpoints &m_endpoints;
    RequestLog &m_log;
    DatabaseWorkers m_database;
    // Declared last, gone first: its work hands on to the database's.
    DecodeQueue m_decodes;
};
