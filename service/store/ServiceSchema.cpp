/*
 * Creates the service's tables and upgrades them one version at a time, inside a single
 * transaction. `steps` holds the SQL of each version, filled in with column types for the database
 * in use, and `latestVersion` is simply the number of steps. `upgrade` takes a lock, reads the
 * stored version from `schema_version`, and runs every step from that index onward. It then
 * records the latest version and commits. Any failure rolls the whole transaction back and returns
 * the database's error text. A stored version above the number of steps is refused and left
 * untouched.
 */
#include "service/store/ServiceSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace ServiceSchema {

namespace {

// Column types that differ between the two databases.
struct Dialect {
    // A whole column definition, primary key included, rather than just a type.
    QString serialKey;
    QString time;
    QString blob;
};

// Each entry upgrades from the version before it: entry 0 makes version 1.
QList<QStringList> steps(const Dialect &d)
{
    // Entry k turns version k into k+1. A database at version 1 runs only the second entry, which
    // removes duplicates and adds the index, and is then recorded as 2.
    return {
        {
            QStringLiteral("CREATE TABLE feedback (id %1, email TEXT NOT NULL, message TEXT NOT NULL, "
                           "received_at %2 NOT NULL)")
                .arg(d.serialKey, d.time),
            QStringLiteral("CREATE TABLE newsletter_subscribers (email TEXT PRIMARY KEY, subscribed_at %1 NOT NULL)")
                .arg(d.time),
            QStringLiteral("CREATE TABLE community_docks (theme_id TEXT PRIMARY KEY, display_name TEXT NOT NULL, "
                           "author_email TEXT NOT NULL, title TEXT NOT NULL, description TEXT NOT NULL, "
                           "installable SMALLINT NOT NULL CHECK (installable IN (0, 1)), theme_data TEXT NOT NULL, "
                           "cover %1 NOT NULL, submitted_at %2 NOT NULL)")
                .arg(d.blob, d.time),
        },
        {
            // One sign-up per address whatever its case: the earliest is kept.
            QStringLiteral("DELETE FROM newsletter_subscribers WHERE EXISTS (SELECT 1 FROM newsletter_subscribers AS "
                           "kept WHERE lower(kept.email) = lower(newsletter_subscribers.email) AND "
                           "(kept.subscribed_at < newsletter_subscribers.subscribed_at OR (kept.subscribed_at = "
                           "newsletter_subscribers.subscribed_at AND kept.email < newsletter_subscribers.email)))"),
            QStringLiteral("CREATE UNIQUE INDEX newsletter_subscribers_folded ON newsletter_subscribers "
                           "(lower(email))"),
        },
    };
}

bool isPostgres(const QSqlDatabase &database)
{
    // Any driver other than QPSQL is given SQLite's types.
    return database.driverName() == QLatin1String("QPSQL");
}

Dialect dialectOf(const QSqlDatabase &database)
{
    if (isPostgres(database))
        return { QStringLiteral("BIGSERIAL PRIMARY KEY"), QStringLiteral("TIMESTAMPTZ"), QStringLiteral("BYTEA") };
    return { QStringLiteral("INTEGER PRIMARY KEY"), QStringLiteral("TEXT"), QStringLiteral("BLOB") };
}

QString failure(const QSqlQuery &query)
{
    return QStringLiteral("the database schema could not be set up: ") + query.lastError().text();
}

} // namespace

int latestVersion()
{
    // The dialect is left empty because only the count of steps is used here, never their SQL.
    return int(steps({}).size());
}

std::optional<QString> upgrade(QSqlDatabase &database)
{
    QSqlQuery query(database);
    // Instances starting together take turns: SQLite locks the file for
    // writing, PostgreSQL takes a lock of the service's own until commit.
    const bool postgres = isPostgres(database);
    // BEGIN IMMEDIATE takes SQLite's write lock before the version is read, so a second instance
    // waits and then sees the upgraded version rather than running the same steps again.
    if (!query.exec(postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")))
        return failure(query);
    // The reason is taken before ROLLBACK runs, and ROLLBACK goes through a separate query, so the
    // failed query's error is not overwritten.
    auto rollBack = [&](const QSqlQuery &failed) {
        const QString reason = failure(failed);
        QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        return reason;
    };
    // A lock scoped to the transaction, released by the COMMIT or ROLLBACK below.
    if (postgres && !query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(7358261904)")))
        return rollBack(query);
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))
        || !query.exec(QStringLiteral("SELECT version FROM schema_version"))) {
        return rollBack(query);
    }
    const bool hasVersion = query.next();
    // No row, as in a table just created, counts as version 0, so every step runs.
    const int version = hasVersion ? query.value(0).toInt() : 0;
    // Releases the result set before the same query object runs the upgrade statements.
    query.finish();
    const int latest = latestVersion();
    if (version > latest) {
        QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        return QStringLiteral("the database has schema version %1, newer than this service's %2; "
                              "run a newer vantrel-service")
            .arg(version)
            .arg(latest);
    }

    const QList<QStringList> upgrades = steps(dialectOf(database));
    for (qsizetype step = version; step < upgrades.size(); ++step) {
        for (const QString &statement : upgrades[step]) {
            if (!query.exec(statement))
                return rollBack(query);
        }
    }
    // Keeps `schema_version` at a single row: an update if a row was read, an insert otherwise.
    query.prepare(hasVersion ? QStringLiteral("UPDATE schema_version SET version = ?")
                             : QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
    query.addBindValue(latest);
    // A failed COMMIT also ends in a rollback, so no step is kept without its version.
    if (!query.exec() || !query.exec(QStringLiteral("COMMIT")))
        return rollBack(query);
    return std::nullopt;
}

} // namespace ServiceSchema
