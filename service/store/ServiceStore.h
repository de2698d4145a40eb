#pragma once

#include "service/community/CommunityDock.h"
#include "service/store/DatabaseUrl.h"
#include "service/store/StatementLimit.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// Everything the service keeps, in one database shared by every instance
// that serves it: no state lives between requests in the process. Every
// value reaches SQL as a bound value.
class ServiceStore {
public:
    using IdGenerator = std::function<QString()>;

    // No connection attempt, statement or wait for a lock on the database
    // takes longer than `timeout` on the server's clock; with
    // `statementLimit`, one that runs past that limit on the client's
    // clock (the server stopped answering) has its connection cut.
    ServiceStore(const DatabaseUrl &url, std::chrono::milliseconds timeout, IdGenerator generateId = {},
        StatementLimit *statementLimit = nullptr);
    ~ServiceStore();
    ServiceStore(const ServiceStore &) = delete;
    ServiceStore &operator=(const ServiceStore &) = delete;

    // Connects and brings the schema up to date; why not, otherwise.
    std::optional<QString> open();

    bool addFeedback(const QString &email, const QString &message);
    // Signing up twice keeps one entry.
    bool addSubscriber(const QString &email);
    // The new dock's theme ID, or nothing when it could not be stored.
    std::optional<QString> addCommunityDock(const CommunityDock &dock);

    struct Lookup {
        enum class Result { Found, Missing, Failed };
        Result result = Result::Failed;
        QByteArray themeData;
    };
    // The theme of an installable dock; a dock kept as not installable is missing.
    Lookup installableTheme(const QString &themeID);

    // From any thread: cuts the connection to the database, so that a
    // statement waiting on it fails at once; the next one connects anew.
    void cutConnection();
    // From any thread: cuts it for good, and connects no more.
    void stop();

private:
    bool isOpen() const;
    bool connect(QString *error);
    // Prepared once on the current connection.
    QSqlQuery *prepared(const QString &sql);
    enum class Repeat {
        // Running it twice leaves what running it once does.
        Harmless,
        // It is sent once: its commit may have gone through with its
        // answer lost, and a second run would store it twice.
        Never,
    };
    // The statement, run with `values` bound; nothing when it failed.
    QSqlQuery *run(const QString &sql, const QVariantList &values, const char *what, Repeat repeat);
    bool connectionAlive();
    void disconnect();
    // Keeps the statement about to be sent within the statement limit.
    std::unique_ptr<StatementLimit::Watch> watchStatement();

    DatabaseUrl m_url;
    std::chrono::milliseconds m_timeout;
    IdGenerator m_generateId;
    StatementLimit *m_statementLimit;
    QString m_connectionName;
    std::map<QString, QSqlQuery> m_queries;
    // The open connection's socket, for another thread to cut.
    QMutex m_socketMutex;
    int m_socket = -1;
    bool m_stopped = false;
};
