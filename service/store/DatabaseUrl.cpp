/*
 * Parses the operator's database text into a DatabaseUrl, turns it back into text for messages,
 * and creates Qt SQL connections from it. Text that starts with sqlite: is taken as a file path.
 * Anything else must be a strict postgresql or postgres URL with a one-segment path and no
 * password, query or fragment.
 */
#include "service/store/DatabaseUrl.h"

#include <QStandardPaths>
#include <QUrl>

std::variant<DatabaseUrl, QString> DatabaseUrl::parse(const QString &text)
{
    if (text.startsWith(QLatin1String("sqlite:"))) {
        DatabaseUrl url;
        // Everything after the prefix is the path: sqlite:/srv/db.sqlite gives /srv/db.sqlite, and
        // sqlite:db.sqlite gives a relative path.
        url.path = text.mid(int(qstrlen("sqlite:")));
        if (url.path.isEmpty())
            return QStringLiteral("sqlite: needs the path of the database file");
        return url;
    }

    // StrictMode refuses malformed URLs instead of repairing them, so isValid catches them.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres")))
        return QStringLiteral("the database is sqlite:PATH or postgresql://USER@HOST:PORT/NAME");
    if (!url.password().isEmpty())
        return QStringLiteral("put the database password in PGPASSWORD or ~/.pgpass, not in the URL");
    if (url.hasQuery() || url.hasFragment())
        return QStringLiteral("the PostgreSQL URL takes no query or fragment; use PG* environment variables");
    // The path without its leading slash: /feedback gives feedback, while / and /a/b are refused.
    const QString name = url.path().mid(1);
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return QStringLiteral("the PostgreSQL URL needs the database name as its path");

    DatabaseUrl database;
    database.kind = Kind::Postgres;
    database.host = url.host();
    // A URL without a port gives -1.
    database.port = url.port();
    database.user = url.userName();
    database.name = name;
    return database;
}

DatabaseUrl DatabaseUrl::defaultSqlite()
{
    DatabaseUrl url;
    url.path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/vantrel-service/vantrel-service.sqlite");
    return url;
}

QString DatabaseUrl::display() const
{
    if (kind == Kind::Sqlite)
        return QStringLiteral("sqlite:") + path;
    // The URL is rebuilt from the fields, so no password can appear. The scheme is always written
    // as postgresql, even if postgres was given.
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    url.setHost(host);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}

QSqlDatabase DatabaseUrl::addConnection(const QString &connectionName) const
{
    if (kind == Kind::Sqlite) {
        // The connection name is registered for the whole process, so adding the same name again
        // replaces the earlier connection.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(path);
        return database;
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    database.setHostName(host);
    // A port of -1 from parse is passed through unchanged.
    database.setPort(port);
    database.setUserName(user);
    database.setDatabaseName(name);
    return database;
}
