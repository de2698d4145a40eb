#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The service's tables, created on first start and upgraded version by
// version; each step runs once, in one transaction, whichever instance
// starts first.
namespace ServiceSchema {

// The version this build of the service writes.
int latestVersion();

// Brings `database` up to the latest version; why not, otherwise (a
// database written by a newer service is left alone).
std::optional<QString> upgrade(QSqlDatabase &database);

} // namespace ServiceSchema
