#pragma once

#include "service/server/Service.h"

#include <memory>

// The service in the test's own process.
namespace LocalService {

// On 127.0.0.1 with a port of its own choosing, over `database`.
ServiceOptions options(const DatabaseUrl &database);
ServiceOptions options(const QString &sqliteFile);

// Started, its log dropped unless `log` takes it; a service that did not
// start says why in a warning and has port 0.
std::unique_ptr<Service> start(const ServiceOptions &options, RequestLog::Sink log = {});

quint16 portOf(const Service &service);

} // namespace LocalService
