#include "service/store/ServiceStore.h"

#include "service/community/ThemeId.h"
#include "service/store/Libpq.h"
#include "service/store/ServiceSchema.h"
#include "service/system/SystemResources.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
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

// The Debian package that holds the Qt SQL driver for `kind`.
QString driverPackage(DatabaseUrl::Kind kind)
{
    return kind == DatabaseUrl::Kind::Postgres ? QStringLiteral("libqt6sql6-psql")
                                               : QStringLiteral("libqt6sql6-sqlite");
}

// The database's folder and file are the service's alone, whatever the umask:
// they hold e-mail addresses. SQLite gives its journal files the database
// file's mode.
bool createPrivately(const QString &path, QString *error)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            && !QFileInfo::exists(folder)) {
            *error = QStringLiteral("cannot create the folder %1").arg(folder);
            return false;
        }
    }
    if (file.exists())
        return true;
    QFile created(path);
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)
        && !QFileInfo::exists(path)) {
        *error = QStringLiteral("cannot create %1: %2").arg(path, created.errorString());
        return false;
    }
    return true;
}

} // namespace

ServiceStore::ServiceStore(
    const DatabaseUrl &url, std::chrono::milliseconds timeout, IdGenerator generateId, StatementLimit *statementLimit)
    : m_url(url)
    , m_timeout(timeout)
    , m_generateId(generateId ? std::move(generateId) : IdGenerator(&ThemeId::generate))
    , m_statementLimit(statementLimit)
    , m_connectionName(QStringLiteral("vantrel-service-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

ServiceStore::~ServiceStore()
{
    disconnect();
}

std::optional<QString> ServiceStore::open()
{
    QString error;
    if (!connect(&error))
        return error;
    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    return ServiceSchema::upgrade(database);
}

bool ServiceStore::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

bool ServiceStore::connect(QString *error)
{
    if (isOpen())
        return true;
    // A connection that failed (the driver tells a dropped one as closed) is
    // made anew, with nothing prepared: the statements prepared on it are
    // gone with it on the server.
    disconnect();
    {
        const QMutexLocker locker(&m_socketMutex);
        if (m_stopped) {
            *error = QStringLiteral("the service is stopping");
            return false;
        }
    }

    const bool postgres = m_url.kind == DatabaseUrl::Kind::Postgres;
    QSqlDatabase database = m_url.addConnection(m_connectionName);
    if (!database.isValid()) {
        *error = QStringLiteral("the Qt SQL driver for this database is not installed (Debian package %1)")
                     .arg(driverPackage(m_url.kind));
        return false;
    }
    if (postgres) {
        database.setConnectOptions(Libpq::connectOptions(m_timeout));
    } else {
        if (!createPrivately(m_url.path, error))
            return false;
        // Another process writing waits its turn instead of failing at once.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_timeout.count()));
    }
    if (!database.open()) {
        *error = QStringLiteral("cannot open %1: %2").arg(m_url.display(), database.lastError().text());
        return false;
    }
    if (postgres) {
        {
            // Stopped while it connected, it is cut as soon as it can be.
            const QMutexLocker locker(&m_socketMutex);
            m_socket = Libpq::socket(database).value_or(-1);
            if (m_stopped && m_socket >= 0)
                SystemResources::shutDown(m_socket);
        }
        Libpq::logNotices(database);
        const auto watch = watchStatement();
        QSqlQuery(database).exec(QStringLiteral("SET statement_timeout = %1").arg(m_timeout.count()));
    } else {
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
    {
        // Its number may be another socket's once it is closed.
        const QMutexLocker locker(&m_socketMutex);
        m_socket = -1;
    }
    m_queries.clear();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QSqlQuery *ServiceStore::prepared(const QString &sql)
{
    auto found = m_queries.find(sql);
    if (found == m_queries.end()) {
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        if (!query.prepare(sql)) {
            qWarning("cannot prepare a statement (database error %s)", qPrintable(query.lastError().nativeErrorCode()));
            return nullptr;
        }
        found = m_queries.emplace(sql, std::move(query)).first;
    }
    return &found->second;
}

QSqlQuery *ServiceStore::run(const QString &sql, const QVariantList &values, const char *what, Repeat repeat)
{
    // A connection the database dropped (a restart, a fail-over) is made
    // anew once. Any connection a statement failed on is closed: it may be
    // gone, or reset with none of its prepared statements.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool wasOpen = isOpen();
        QString error;
        if (!connect(&error)) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        // A statement that must not run twice finds a dropped connection
        // before it is sent, not after.
        if (repeat == Repeat::Never && wasOpen && attempt == 0 && !connectionAlive()) {
            disconnect();
            continue;
        }
        const auto watch = watchStatement();
        if (QSqlQuery *query = prepared(sql)) {
            for (const QVariant &value : values)
                query->addBindValue(value);
            if (query->exec())
                return query;
            // The error's own text may quote the values; the code says enough.
            qWarning("%s failed (database error %s)", what, qPrintable(query->lastError().nativeErrorCode()));
        }
        disconnect();
        if (repeat == Repeat::Never)
            return nullptr;
    }
    return nullptr;
}

bool ServiceStore::connectionAlive()
{
    const auto watch = watchStatement();
    return QSqlQuery(QSqlDatabase::database(m_connectionName, false)).exec(QStringLiteral("SELECT 1"));
}

std::unique_ptr<StatementLimit::Watch> ServiceStore::watchStatement()
{
    if (!m_statementLimit)
        return nullptr;
    return m_statementLimit->watch([this] { cutConnection(); });
}

void ServiceStore::cutConnection()
{
    const QMutexLocker locker(&m_socketMutex);
    if (m_socket >= 0)
        SystemResources::shutDown(m_socket);
}

void ServiceStore::stop()
{
    {
        const QMutexLocker locker(&m_socketMutex);
        m_stopped = true;
    }
    cutConnection();
}

bool ServiceStore::addFeedback(const QString &email, const QString &message)
{
    return run(QStringLiteral("INSERT INTO feedback (email, message, received_at) VALUES (?, ?, ?)"),
        { text(email), text(message), QDateTime::currentDateTimeUtc() }, "storing feedback", Repeat::Never);
}

bool ServiceStore::addSubscriber(const QString &email)
{
    // Addresses differing only in case are one subscriber.
    return run(QStringLiteral("INSERT INTO newsletter_subscribers (email, subscribed_at) VALUES (?, ?) "
                              "ON CONFLICT DO NOTHING"),
        { text(email), QDateTime::currentDateTimeUtc() }, "storing a sign-up", Repeat::Harmless);
}

std::optional<QString> ServiceStore::addCommunityDock(const CommunityDock &dock)
{
    for (int draw = 0; draw < idDraws; ++draw) {
        const QString themeID = m_generateId();
        QSqlQuery *query = run(QStringLiteral("INSERT INTO community_docks (theme_id, display_name, author_email, "
                                              "title, description, installable, theme_data, cover, submitted_at) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (theme_id) DO NOTHING"),
            { themeID, text(dock.displayName), text(dock.authorEmail), text(dock.title), text(dock.description),
                dock.installable ? 1 : 0, QString::fromUtf8(dock.themeData), dock.cover,
                QDateTime::currentDateTimeUtc() },
            "storing a community dock", Repeat::Never);
        if (!query)
            return std::nullopt;
        if (query->numRowsAffected() == 1)
            return themeID;
    }
    qWarning("no free theme ID after %d draws", idDraws);
    return std::nullopt;
}

ServiceStore::Lookup ServiceStore::installableTheme(const QString &themeID)
{
    QSqlQuery *query
        = run(QStringLiteral("SELECT theme_data FROM community_docks WHERE theme_id = ? AND installable = 1"),
            { themeID }, "looking up a theme", Repeat::Harmless);
    if (!query)
        return {};
    Lookup lookup { Lookup::Result::Missing, {} };
    if (query->next())
        lookup = { Lookup::Result::Found, query->value(0).toString().toUtf8() };
    query->finish();
    return lookup;
}
