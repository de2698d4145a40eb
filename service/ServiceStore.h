#pragma once

#include "CommunityDock.h"
#include "DatabaseUrl.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// Everything the service keeps, in one database shared by every instance
// that serves it: no state lives between requests in the process. Every
// value reaches SQL as a bound value.
class ServiceStore {
public:
    using IdGenerator = std::function<QString()>;

    explicit ServiceStore(const DatabaseUrl &url, IdGenerator generateId = {});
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

private:
    bool connect(QString *error);
    QSqlQuery *prepared(const QString &sql);
    bool run(QSqlQuery &query, const char *what);
    void disconnect();

    DatabaseUrl m_url;
    IdGenerator m_generateId;
    QString m_connectionName;
    std::map<QString, QSqlQuery> m_queries;
    // A statement failed: the next one starts on a fresh connection.
    bool m_reconnect = false;
};
