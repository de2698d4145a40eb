/*
 * Builds service options for tests and starts a Service in the test process, listening on a port
 * the system picks.
 */
#include "LocalService.h"

#include <QUrl>

#include <limits>

namespace LocalService {

ServiceOptions options(const DatabaseUrl &database)
{
    ServiceOptions options;
    options.port = 0;
    options.database = database;
    // Tests write far faster than any client may; the limit has tests of its own.
    options.clientWritesPerMinute = std::numeric_limits<int>::max();
    return options;
}

ServiceOptions options(const QString &sqliteFile)
{
    DatabaseUrl database;
    database.path = sqliteFile;
    return options(database);
}

std::unique_ptr<Service> start(const ServiceOptions &options, RequestLog::Sink log)
{
    // Without a given sink, log lines are discarded.
    auto service = std::make_unique<Service>(
        options, log ? std::move(log) : [](const QByteArray &) {});
    // A start failure is only warned about; the service is returned regardless.
    if (const std::optional<QString> error = service->start())
        qWarning("%s", qPrintable(*error));
    return service;
}

quint16 portOf(const Service &service)
{
    return quint16(QUrl(service.origin()).port());
}

} // namespace LocalService
