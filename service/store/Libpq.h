#pragma once

#include <QSqlDatabase>
#include <QString>

#include <chrono>
#include <optional>

// What the service asks of PostgreSQL's client library beyond Qt's driver.
// The driver has libpq loaded already, so its functions are found without
// linking it.
namespace Libpq {

// The options of a connection: it is given up after `timeout` (libpq counts
// whole seconds, and no fewer than two), and a server that has gone without
// a word (a crashed host, a partition, a NAT that forgot the flow) is
// noticed within seconds, whether the connection is idle or waits for an
// answer, where the kernel's own keepalive would wait two hours.
QString connectOptions(std::chrono::milliseconds timeout);

// Hands the server's notices ("relation … already exists"), which libpq
// writes raw to standard error, to Qt's log, which keeps its one-line form.
void logNotices(const QSqlDatabase &database);

// The socket of an open PostgreSQL connection; nothing for another database.
std::optional<int> socket(const QSqlDatabase &database);

} // namespace Libpq
