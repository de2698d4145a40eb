#include "EndpointChecks.h"
#include "LocalService.h"
#include "SubmissionForm.h"
#include "ServiceProcess.h"
#include "TemporaryPostgres.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

#include <csignal>

// The endpoints on PostgreSQL, in a throwaway cluster of the test's own, and
// several instances sharing one database as a deployment behind a proxy does.
class PostgresServiceTest : public EndpointChecks {
    Q_OBJECT
    std::unique_ptr<TemporaryPostgres> m_cluster;

    std::optional<DatabaseUrl> database() override { return m_cluster->createDatabase(); }

private slots:
    void initTestCase()
    {
        m_cluster = std::make_unique<TemporaryPostgres>();
        if (!m_cluster->isRunning())
            QSKIP(qPrintable(QStringLiteral("No PostgreSQL cluster: ") + m_cluster->problem()));
    }

    void cleanupTestCase()
    {
        closeConnections();
        m_cluster.reset();
    }

    // What one instance stores, another serves: no state lives in either.
    void instancesShareTheDatabase()
    {
        const std::unique_ptr<Service> other = startService(*m_database);
        const quint16 otherPort = LocalService::portOf(*other);
        QVERIFY(otherPort != 0);

        const SubmissionForm submission;
        const HttpAnswer stored = exchange(
            port(), postRequest("/vantrel/api/submitCommunityDock.php", submission.contentType(), submission.body()));
        const QByteArray themeID = stored.json().value(QLatin1String("themeID")).toString().toLatin1();
        QCOMPARE(exchange(otherPort, getRequest("/api/getThemeByID.php?id=" + themeID)).status, 200);

        QCOMPARE(exchange(otherPort,
                     postRequest("/vantrel/api/appSubscribe.php", "application/x-www-form-urlencoded",
                         "email=ada%40example.com"))
                     .status,
            200);
        QCOMPARE(exchange(port(),
                     postRequest("/vantrel/api/appSubscribe.php", "application/x-www-form-urlencoded",
                         "email=ada%40example.com"))
                     .status,
            200);
        QCOMPARE(count(QStringLiteral("newsletter_subscribers")), 1);
    }

    // A database that drops the service's connection (a restart, a
    // fail-over) costs no request: the connection is made again at once.
    void connectionLostIsMadeAgain()
    {
        const QByteArray signUp = postRequest(
            "/vantrel/api/appSubscribe.php", "application/x-www-form-urlencoded", "email=ada%40example.com");
        QCOMPARE(exchange(port(), signUp).status, 200);
        const QString others = QStringLiteral("FROM pg_stat_activity WHERE datname = current_database() "
                                              "AND pid <> pg_backend_pid()");
        QVERIFY(QSqlQuery(inspect()).exec(QStringLiteral("SELECT pg_terminate_backend(pid) ") + others));
        QTRY_VERIFY([&] {
            QSqlQuery query(inspect());
            return query.exec(QStringLiteral("SELECT COUNT(*) ") + others) && query.next() && query.value(0) == 0;
        }());

        QCOMPARE(exchange(port(), signUp).status, 200);
    }

    // A server that stops answering (stopped, a dead link) holds a request
    // no longer than the database timeout: its own statement timeout never
    // fires then.
    void stalledServerAnswersBusyAfterTheTimeout()
    {
        ServiceOptions options = LocalService::options(*m_database);
        options.databaseConnections = 1;
        options.databaseTimeout = std::chrono::milliseconds(1000);
        const QByteArray signUp = postRequest(
            "/vantrel/api/appSubscribe.php", "application/x-www-form-urlencoded", "email=ada%40example.com");
        QList<qint64> stopped;
        const std::unique_ptr<Service> stalled = LocalService::start(options);
        // Declared after the service, so its backends go on before it stops.
        const auto resume = qScopeGuard([&] {
            for (const qint64 pid : stopped)
                ::kill(pid_t(pid), SIGCONT);
        });
        QCOMPARE(exchange(LocalService::portOf(*stalled), signUp).status, 200);

        QSqlQuery backends(inspect());
        QVERIFY(backends.exec(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                             "AND pid <> pg_backend_pid()")));
        while (backends.next()) {
            stopped << backends.value(0).toLongLong();
            QCOMPARE(::kill(pid_t(stopped.last()), SIGSTOP), 0);
        }
        QVERIFY(!stopped.isEmpty());

        HttpConnection waiting(LocalService::portOf(*stalled));
        waiting.send(signUp);
        QCOMPARE(waiting.read(60'000).status, 503);
    }

    // The server's notices, such as on a schema already in place, keep the
    // log's one-line form, time first.
    void noticesKeepTheLogsForm()
    {
        const QStringList arguments = { "--database", m_database->display() };
        QVERIFY(ServiceProcess(arguments).isListening());
        const ServiceProcess again(arguments);
        QVERIFY(again.isListening());
        // The log is written once per turn of the service's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(again.log().contains("already exists"), 60'000);
        const QRegularExpression oneLine(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \S)"));
        for (const QByteArray &line : again.log().trimmed().split('\n'))
            QVERIFY2(oneLine.match(QString::fromUtf8(line)).hasMatch(), line.constData());
    }
};

VANTREL_TEST(PostgresServiceTest)
#include "PostgresServiceTest.moc"
