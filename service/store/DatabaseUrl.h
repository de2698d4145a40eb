#pragma once

#include <QSqlDatabase>
#include <QString>

#include <variant>

// Where the service keeps its data: an SQLite file ("sqlite:PATH") or a
// PostgreSQL database ("postgresql://USER@HOST:PORT/NAME"). A PostgreSQL
// password never appears here: the client library takes it from PGPASSWORD
// or ~/.pgpass, so it stays off the command line and out of process lists.
struct DatabaseUrl {
    enum class Kind { Sqlite, Postgres };

    Kind kind = Kind::Sqlite;
    // SQLite: the database file.
    QString path;
    // PostgreSQL: empty host, port -1 or empty user take the client library's defaults.
    QString host;
    int port = -1;
    QString user;
    QString name;

    // The text as the operator wrote it, or why it is refused.
    static std::variant<DatabaseUrl, QString> parse(const QString &text);
    // "vantrel-service.sqlite" in the user's data folder.
    static DatabaseUrl defaultSqlite();

    // For messages: the URL without anything secret.
    QString display() const;

    // A new Qt SQL connection called `connectionName` to this database, not
    // yet open; invalid when the Qt SQL driver for it is not installed.
    QSqlDatabase addConnection(const QString &connectionName) const;
};
