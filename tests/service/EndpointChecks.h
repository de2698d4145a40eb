#pragma once

#include "HttpConnection.h"
#include "service/server/Service.h"
#include "service/store/DatabaseUrl.h"

#include <QObject>
#include <QSqlDatabase>

#include <memory>

// Every endpoint of the service, checked against a database the subclass
// provides. One service serves the whole test; each test function starts
// with the tables empty.
class EndpointChecks : public QObject {
    Q_OBJECT
public:
    ~EndpointChecks() override;

protected:
    // The database to test on, asked for once; nothing when it cannot be
    // had here (the tests are skipped).
    virtual std::optional<DatabaseUrl> database() = 0;

    // Starts a service on 127.0.0.1:0 over `database`.
    std::unique_ptr<Service> startService(const DatabaseUrl &database, RequestLog::Sink log = {});
    quint16 port() const;
    // A connection of the test's own to the service's database.
    QSqlDatabase inspect();
    int count(const QString &table);
    // Stops the service and lets go of the database.
    void closeConnections();

    std::optional<DatabaseUrl> m_database;
    std::unique_ptr<Service> m_service;

private slots:
    void init();

    void forms_data();
    void forms();
    void storedAsSent();
    void signUpTwiceKeepsOne();
    void addresses_data();
    void addresses();
    void submitAndInstall();
    void notInstallableIsKeptButNeverServed();
    void coverIsKeptUpToItsEnd();
    void submissionRefusals_data();
    void submissionRefusals();
    void lookupRefusals_data();
    void lookupRefusals();
};
