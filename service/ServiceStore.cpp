/*
 * Keeps feedback, newsletter sign-ups and community docks in one SQL database, PostgreSQL or
 * SQLite, through a Qt connection registered under a name unique to this store. open() comes
 * first: it connects and brings the schema up to date. Every write and lookup then asks prepared()
 * for a cached statement, binds its values and calls run(). A failure in either is logged only by
 * its error code and marks the connection to be rebuilt before the next statement. A failed call
 * reports false, nothing or Failed, and is not retried; only a theme-ID collision is drawn again.
 */
#include "ServiceStore.h"

#include "ServiceSchema.h"
#include "ThemeId.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

namespace {

// A fresh ID that is taken already is drawn again; twice in a row is as
// good as impossible with 62^12 IDs, so a few draws are plenty.
constexpr int idDraws = 4;

// A null QString binds as NULL; a text left out is stored as empty text.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

// The random UUID in the connection name keeps two stores in one process from sharing a Qt
// connection.
ServiceStore::ServiceStore(const DatabaseUrl &url, IdGenerator generateId)
    : m_url(url)
    , m_generateId(generateId ? std::move(generateId) : IdGenerator(&ThemeId::generate))
    , m_connectionName(QStringLiteral("vantrel-service-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

ServiceStore::~ServiceStore()
{
    disconnect();
}

// Returns nothing on success, or the connection or schema-upgrade error text.
std::optional<QString> ServiceStore::open()
{
    QString error;
    if (!connect(&error))
        return error;
    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    return ServiceSchema::upgrade(database);
}

bool ServiceStore::connect(QString *error)
{
    // An open connection is reused as it is.
    if (QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen())
        return true;

    const bool postgres = m_url.kind == DatabaseUrl::Kind::Postgres;
    // A connection that failed to open stays registered, so the next attempt reopens it instead of
    // adding the same name twice.
    QSqlDatabase database = QSqlDatabase::contains(m_connectionName) ? QSqlDatabase::database(m_connectionName, false)
                                                                     : m_url.addConnection(m_connectionName);
    if (!database.isValid()) {
        *error = QStringLiteral("the Qt SQL driver for this database is not installed");
        return false;
    }
    if (!postgres) {
        // SQLite creates the database file but not its folder, so the folder is made first.
        QDir().mkpath(QFileInfo(m_url.path).absolutePath());
        // Another process writing waits its turn instead of failing at once.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    if (!database.open()) {
        *error = QStringLiteral("cannot open %1: %2").arg(m_url.display(), database.lastError().text());
        return false;
    }
    if (!postgres) {
        // Readers never wait for the writer, and a commit costs no disk
        // flush of its own: a power cut may lose the last commits, never
        // the file.
        QSqlQuery(database).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        QSqlQuery(database).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    return true;
}

void ServiceStore::disconnect()
{
    // Cached statements are dropped before the connection is removed, since each of them still
    // refers to it.
    m_queries.clear();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QSqlQuery *ServiceStore::prepared(const QString &sql)
{
    // Some earlier statement failed: the connection and every cached statement are torn down, and
    // this statement starts fresh.
    if (m_reconnect) {
        disconnect();
        m_reconnect = false;
    }
    QString error;
    if (!connect(&error)) {
        qWarning("vantrel-service: %s", qPrintable(error));
        return nullptr;
    }
    // The cache is keyed by SQL text, so each statement is prepared once per connection and then
    // reused with new bound values.
    auto found = m_queries.find(sql);
    if (found == m_queries.end()) {
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        if (!query.prepare(sql)) {
            qWarning("vantrel-service: cannot prepare a statement (database error %s)",
                qPrintable(query.lastError().nativeErrorCode()));
            m_reconnect = true;
            return nullptr;
        }
        found = m_queries.emplace(sql, std::move(query)).first;
    }
    // The pointer stays valid only until the next disconnect() clears the map.
    return &found->second;
}

bool ServiceStore::run(QSqlQuery &query, const char *what)
{
    if (query.exec())
        return true;
    // The error's own text may quote the values; the code says enough. The
    // connection is made anew for the next request, in case it was lost.
    qWarning("vantrel-service: %s failed (database error %s)", what, qPrintable(query.lastError().nativeErrorCode()));
    m_reconnect = true;
    return false;
}

bool ServiceStore::addFeedback(const QString &email, const QString &message)
{
    QSqlQuery *query = prepared(QStringLiteral("INSERT INTO feedback (email, message, received_at) VALUES (?, ?, ?)"));
    if (!query)
        return false;
    query->addBindValue(text(email));
    query->addBindValue(text(message));
    query->addBindValue(QDateTime::currentDateTimeUtc());
    return run(*query, "storing feedback");
}

bool ServiceStore::addSubscriber(const QString &email)
{
    // A duplicate e-mail inserts nothing, yet run() still succeeds, so signing up again reports
    // true.
    QSqlQuery *query
        = prepared(QStringLiteral("INSERT INTO newsletter_subscribers (email, subscribed_at) VALUES (?, ?) "
                                  "ON CONFLICT (email) DO NOTHING"));
    if (!query)
        return false;
    query->addBindValue(text(email));
    query->addBindValue(QDateTime::currentDateTimeUtc());
    return run(*query, "storing a sign-up");
}

std::optional<QString> ServiceStore::addCommunityDock(const CommunityDock &dock)
{
    // Each draw binds a fresh ID. If that theme_id is taken, ON CONFLICT inserts no row and
    // numRowsAffected() is 0, so another ID is drawn. For example, if the first ID collides, the
    // second draw returns its ID. A prepare or run failure gives up at once.
    for (int draw = 0; draw < idDraws; ++draw) {
        QSqlQuery *query = prepared(QStringLiteral(
            "INSERT INTO community_docks (theme_id, display_name, author_email, title, description, installable, "
            "theme_data, cover, submitted_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (theme_id) DO NOTHING"));
        if (!query)
            return std::nullopt;
        const QString themeID = m_generateId();
        query->addBindValue(themeID);
        query->addBindValue(text(dock.displayName));
        query->addBindValue(text(dock.authorEmail));
        query->addBindValue(text(dock.title));
        query->addBindValue(text(dock.description));
        // Stored as 1 or 0, which is what installableTheme's "installable = 1" matches.
        query->addBindValue(dock.installable ? 1 : 0);
        query->addBindValue(QString::fromUtf8(dock.themeData));
        query->addBindValue(dock.cover);
        query->addBindValue(QDateTime::currentDateTimeUtc());
        if (!run(*query, "storing a community dock"))
            return std::nullopt;
        if (query->numRowsAffected() == 1)
            return themeID;
    }
    qWarning("vantrel-service: no free theme ID after %d draws", idDraws);
    return std::nullopt;
}

// A failed prepare or run returns the default Lookup, whose result is Failed. No row gives
// Missing, and a row gives Found with the theme bytes.
ServiceStore::Lookup ServiceStore::installableTheme(const QString &themeID)
{
    QSqlQuery *query
        = prepared(QStringLiteral("SELECT theme_data FROM community_docks WHERE theme_id = ? AND installable = 1"));
    if (!query)
        return {};
    query->addBindValue(themeID);
    if (!run(*query, "looking up a theme"))
        return {};
    Lookup lookup { Lookup::Result::Missing, {} };
    if (query->next())
        lookup = { Lookup::Result::Found, query->value(0).toString().toUtf8() };
    // Releases the result set, so the cached statement is idle when it is next bound and run.
    query->finish();
    return lookup;
}
