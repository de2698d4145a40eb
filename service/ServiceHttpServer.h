#pragma once

#include <QAbstractHttpServer>

class RequestLog;
class ServiceEndpoints;

// Answers each request the screen lets through with the endpoints' reply
// as JSON, and logs it.
class ServiceHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    ServiceHttpServer(ServiceEndpoints &endpoints, RequestLog &log, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    ServiceEndpoints &m_endpoints;
    RequestLog &m_log;
};
