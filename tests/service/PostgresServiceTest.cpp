#include "EndpointChecks.h"
#include "LocalService.h"
#include "ServiceProcess.h"
#include "SubmissionForm.h"
#include "TemporaryPostgres.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <QTest>
#include <atomic>

#include <csignal>

namespace {

// Between the service and the database, on a thread of its own (the service
// connects while the test's thread waits): passes everything on. Once
// armed, it swallows the answer to the next INSERT and cuts both sides, as
// a network failing between a commit and its answer does; the server sends
// that answer only once it has committed. Once silenced, the connections
// open then pass nothing more either way and stay open, as over a link
// that went silent (a crashed host, a partition, a NAT that forgot the
// flow); connections made after are passed on.
class DatabaseLink {
public:
    explicit DatabaseLink(quint16 databasePort)
    {
        m_context->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_context,
            [this, databasePort] {
                auto *server = new QTcpServer(m_context);
                server->listen(QHostAddress::LocalHost, 0);
                m_port = server->serverPort();
                QObject::connect(server, &QTcpServer::newConnection, server, [this, server, databasePort] {
                    while (QTcpSocket *client = server->nextPendingConnection())
                        pass(client, databasePort);
                });
            },
            Qt::BlockingQueuedConnection);
    }

    ~DatabaseLink()
    {
        m_context->deleteLater();
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port; }
    void arm() { m_armed = true; }
    bool cut() const { return m_cut; }
    void silence() { ++m_silenced; }
    // Bytes the service sent over silenced connections.
    qint64 swallowed() const { return m_swallowed; }

private:
    void pass(QTcpSocket *client, quint16 databasePort)
    {
        auto *database = new QTcpSocket(client);
        const auto silent = [this, opened = m_silenced.load()] { return opened < m_silenced; };
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        QObject::connect(client, &QTcpSocket::readyRead, database, [this, client, database, silent] {
            if (silent())
                m_swallowed += client->readAll().size();
            else if (database->state() == QAbstractSocket::ConnectedState)
                database->write(client->readAll());
        });
        QObject::connect(
            database, &QTcpSocket::connected, client, [client, database] { database->write(client->readAll()); });
        QObject::connect(database, &QTcpSocket::readyRead, client, [this, client, database, silent] {
            const QByteArray answer = database->readAll();
            if (silent())
                return;
            if (answer.contains("INSERT 0 1") && m_armed.exchange(false)) {
                m_cut = true;
                database->abort();
                client->abort();
                return;
            }
            client->write(answer);
        });
        QObject::connect(database, &QTcpSocket::disconnected, client, [client, silent] {
            if (!silent())
                client->disconnectFromHost();
        });
        database->connectToHost(QHostAddress::LocalHost, databasePort);
    }

    QThread m_thread;
    QObject *m_context = new QObject;
    quint16 m_port = 0;
    std::atomic_bool m_armed = false;
    std::atomic_bool m_cut = false;
    std::atomic_int m_silenced = 0;
    std::atomic<qint64> m_swallowed = 0;
};

} // namespace

// The endpoints on PostgreSQL, in a throwaway cluster of the test's own, and
// several instances sharing one database as a deployment behind a proxy does.
class PostgresServiceTest : public EndpointChecks {
    Q_OBJECT
    std::unique_ptr<TemporaryPostgres> m_cluster;

    std::optional<DatabaseUrl> database() override { return m_cluster->createDatabase(); }

    DatabaseUrl through(const DatabaseLink &link) const
    {
        DatabaseUrl url = *m_database;
        url.host = QStringLiteral("127.0.0.1");
        url.port = link.port();
        return url;
    }

    static QByteArray signUp()
    {
        return postRequest(
            "/vantrel/api/appSubscribe.php", "application/x-www-form-urlencoded", "email=ada%40example.com");
    }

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
        QCOMPARE(exchange(port(), signUp()).status, 200);
        const QString others = QStringLiteral("FROM pg_stat_activity WHERE datname = current_database() "
                                              "AND pid <> pg_backend_pid()");
        QVERIFY(QSqlQuery(inspect()).exec(QStringLiteral("SELECT pg_terminate_backend(pid) ") + others));
        QTRY_VERIFY([&] {
            QSqlQuery query(inspect());
            return query.exec(QStringLiteral("SELECT COUNT(*) ") + others) && query.next() && query.value(0) == 0;
        }());

        QCOMPARE(exchange(port(), signUp()).status, 200);
    }

    // A server that stops answering (stopped, a dead link) holds a request
    // no longer than the database timeout: its own statement timeout never
    // fires then.
    void stalledServerAnswersBusyAfterTheTimeout()
    {
        ServiceOptions options = LocalService::options(*m_database);
        options.databaseConnections = 1;
        options.databaseTimeout = std::chrono::milliseconds(1000);
        QList<qint64> stopped;
        const std::unique_ptr<Service> stalled = LocalService::start(options);
        // Declared after the service, so its backends go on before it stops.
        const auto resume = qScopeGuard([&] {
            for (const qint64 pid : stopped)
                ::kill(pid_t(pid), SIGCONT);
        });
        QCOMPARE(exchange(LocalService::portOf(*stalled), signUp()).status, 200);

        QSqlQuery backends(inspect());
        QVERIFY(backends.exec(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                             "AND pid <> pg_backend_pid()")));
        while (backends.next()) {
            stopped << backends.value(0).toLongLong();
            QCOMPARE(::kill(pid_t(stopped.last()), SIGSTOP), 0);
        }
        QVERIFY(!stopped.isEmpty());

        HttpConnection waiting(LocalService::portOf(*stalled));
        waiting.send(signUp());
        QCOMPARE(waiting.read(60'000).status, 503);
    }

    // A connection gone silent (no answer, no reset) holds its worker no
    // longer than a statement may take: it is cut, and the worker serves
    // again over a new one. Over the silent link the kernel keeps the
    // connection alive, as with a stopped server: only the service's own
    // limit ends the wait.
    void silentConnectionIsMadeAgain()
    {
        std::unique_ptr<Service> service;
        // Gone first, so that a worker still waiting on it is let go.
        DatabaseLink link(quint16(m_database->port));
        ServiceOptions options = LocalService::options(through(link));
        options.databaseConnections = 1;
        options.databaseTimeout = std::chrono::milliseconds(1000);
        service = LocalService::start(options);
        const quint16 servicePort = LocalService::portOf(*service);
        QCOMPARE(exchange(servicePort, signUp()).status, 200);

        link.silence();
        QCOMPARE(exchange(servicePort, signUp()).status, 503);
        QVERIFY(link.swallowed() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(exchange(servicePort, signUp()).status, 200, 60'000);
    }

    // A stop ends the service whatever the database does: the connection a
    // worker waits on is cut, however long the database timeout.
    void stopEndsAWaitOnASilentConnection()
    {
        DatabaseLink link(quint16(m_database->port));
        ServiceProcess service(
            { "--database", through(link).display(), "--database-timeout", "600", "--database-connections", "1" });
        QVERIFY(service.isListening());
        QCOMPARE(exchange(service.port(), signUp()).status, 200);

        link.silence();
        HttpConnection waiting(service.port());
        waiting.send(signUp());
        QTRY_VERIFY_WITH_TIMEOUT(link.swallowed() > 0, 60'000);
        QCOMPARE(service.stop(SIGTERM), 0);
    }

    // A write whose commit went through but whose answer was lost is not
    // sent again: it would be stored twice.
    void lostAnswerStoresOnce_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("table");
        const SubmissionForm submission;
        QTest::newRow("feedback") << postRequest("/vantrel/api/sendFeedback.php", "application/x-www-form-urlencoded",
            "message=Hello") << QStringLiteral("feedback");
        QTest::newRow("community dock") << postRequest("/vantrel/api/submitCommunityDock.php", submission.contentType(),
            submission.body()) << QStringLiteral("community_docks");
    }

    void lostAnswerStoresOnce()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, table);
        DatabaseLink link(quint16(m_database->port));
        ServiceOptions options = LocalService::options(through(link));
        options.databaseConnections = 1;
        const std::unique_ptr<Service> service = LocalService::start(options);
        const quint16 servicePort = LocalService::portOf(*service);
        QCOMPARE(exchange(servicePort, getRequest("/api/getThemeByID.php?id=AbCdEf123456")).status, 404);

        link.arm();
        HttpConnection connection(servicePort);
        connection.send(request);
        QVERIFY(connection.read(60'000).status != 0);
        QVERIFY(link.cut());
        QCOMPARE(count(table), 1);

        // The connection that failed is made anew, with nothing prepared on
        // it: the worker goes on serving, lookups and writes alike.
        QCOMPARE(exchange(servicePort, getRequest("/api/getThemeByID.php?id=AbCdEf123456")).status, 404);
        QCOMPARE(exchange(servicePort, request).status, 200);
        QCOMPARE(count(table), 2);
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
