#include "HostileRequests.h"
#include "HttpConnection.h"
#include "ServiceProcess.h"
#include "SubmissionForm.h"
#include "support/TestRegistry.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace HostileRequests;

namespace {

// A head of an update check with `fields` among its own, before its body.
QByteArray updateCheckWith(const QByteArray &fields, const QByteArray &body)
{
    return "POST /vantrel/api/checkForUpdates.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields + "Content-Type: " + form
        + "\r\n\r\n" + body;
}

// "METHOD PATH STATUS" of each request the service logged, in order.
QList<QByteArray> loggedRequests(const ServiceProcess &service)
{
    QList<QByteArray> requests;
    for (const QByteArray &line : service.log().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 5)
            requests << fields[1] + ' ' + fields[2] + ' ' + fields[3];
    }
    return requests;
}

qint64 subscribers(const ServiceProcess &service)
{
    qint64 count = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        database.setDatabaseName(service.databaseFile());
        if (database.open()) {
            QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM newsletter_subscribers"), database);
            if (query.next())
                count = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return count;
}

} // namespace

// Requests that follow one another on a connection without waiting for
// their answers, and heads that a less careful reader would frame otherwise.
// Each waits on what the service shows, never on the clock.
class ServiceStreamTest : public QObject {
    Q_OBJECT

private slots:
    // A request that came in the same write as the one before it is judged
    // on its own, as if it had come alone.
    void pipelinedRequestsAreEachScreened_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("secondStatus");

        const QByteArray chunked = updateCheckWith("Transfer-Encoding: chunked\r\n", "b\r\nversion=1.0\r\n0\r\n\r\n");
        const QByteArray twoLengths = updateCheckWith("Content-Length: 11\r\nContent-Length: 11\r\n", "version=1.0");
        QTest::newRow("chunked behind a lookup") << lookUp() << 404 << chunked << 411;
        QTest::newRow("two lengths behind a lookup") << lookUp() << 404 << twoLengths << 400;
        QTest::newRow("two lengths behind an update check") << updateCheck() << 200 << twoLengths << 400;
        QTest::newRow("malformed field behind a lookup")
            << lookUp() << 404 << updateCheckWith("X(y: 1\r\nContent-Length: 11\r\n", "version=1.0") << 400;
    }
    void pipelinedRequestsAreEachScreened()
    {
        QFETCH(QByteArray, first);
        QFETCH(int, firstStatus);
        QFETCH(QByteArray, second);
        QFETCH(int, secondStatus);
        const ServiceProcess service(patientDatabase);
        HttpConnection connection(service.port());
        connection.send(first + second);
        QCOMPARE(connection.read(budget).status, firstStatus);
        QCOMPARE(connection.read(budget).status, secondStatus);
        QVERIFY(connection.waitForClosed(budget));
    }

    // Answers come in the order of their requests, whether or not they
    // waited for the database, and each request is logged as itself.
    void pipelinedAnswersKeepTheirOrder()
    {
        const ServiceProcess service(patientDatabase);
        HttpConnection connection(service.port());
        QByteArray requests;
        QList<QByteArray> expected;
        for (int i = 0; i < 10; ++i) {
            requests += lookUp() + updateCheck();
            expected << "GET /api/getThemeByID.php 404" << "POST /vantrel/api/checkForUpdates.php 200";
        }
        connection.send(requests);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(connection.read(budget).status, expected[i].endsWith("404") ? 404 : 200);
        QTRY_COMPARE_WITH_TIMEOUT(loggedRequests(service).size(), expected.size(), budget);
        QCOMPARE(loggedRequests(service), expected);
    }

    // A long stream of bodies of every length is cut into its requests
    // exactly: each is answered as the update check it is.
    void longPipelineIsFramedExactly()
    {
        const ServiceProcess service;
        HttpConnection connection(service.port());
        constexpr int count = 10'000;
        QByteArray requests;
        for (int i = 0; i < count; ++i)
            requests += updateCheck(QByteArray(i % 97, 'p'));
        connection.send(requests);
        for (int i = 0; i < count; ++i) {
            const HttpAnswer answer = connection.read(budget);
            QVERIFY2(answer.status == 200 && answer.message() == QLatin1String("UpToDate"),
                qPrintable(QStringLiteral("request %1: %2 %3").arg(i).arg(answer.status).arg(answer.message())));
        }
    }

    // Heads whose fields the HTTP server would drop, its Content-Length
    // with them, are refused: the body, here a sign-up, is never read as a
    // request of its own.
    void headsReadDifferentlyAreRefused_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<int>("status");

        QByteArray many;
        for (int i = 0; i < 98; ++i)
            many += "X-Field-" + QByteArray::number(i) + ": 1\r\n";
        QTest::newRow("parenthesis in a name") << QByteArray("X(y: 1\r\n") << 400;
        QTest::newRow("at sign in a name") << QByteArray("X@y: 1\r\n") << 400;
        QTest::newRow("tab before the colon") << QByteArray("X-Note\t: 1\r\n") << 400;
        QTest::newRow("a hundred and one fields") << many << 431;
    }
    void headsReadDifferentlyAreRefused()
    {
        QFETCH(QByteArray, fields);
        QFETCH(int, status);
        const ServiceProcess service(patientDatabase);
        const QByteArray signUp = postRequest("/vantrel/api/appSubscribe.php", form, "email=eve%40example.com");
        HttpConnection connection(service.port());
        connection.send(
            updateCheckWith(fields + "Content-Length: " + QByteArray::number(signUp.size()) + "\r\n", signUp));
        QCOMPARE(connection.read(budget).status, status);
        QCOMPARE(connection.read(budget).status, 0);
        QCOMPARE(subscribers(service), 0);
    }

    // A client that sends requests and never reads their answers makes the
    // service stop reading it once a little is left unsent, rather than
    // hold every answer.
    void unreadAnswersHoldBackTheReading()
    {
        const ServiceProcess service(patientDatabase);
        SubmissionForm submission;
        submission.image = coverJpeg(64, 64);
        submission.themeData = "{\"pad\":\"" + QByteArray(60'000, 'p') + "\"}";
        const HttpAnswer stored = exchange(service.port(),
            postRequest("/vantrel/api/submitCommunityDock.php", submission.contentType(), submission.body()));
        QCOMPARE(stored.status, 200);
        const QByteArray theme
            = getRequest("/api/getThemeByID.php?id=" + stored.json().value("themeID").toString().toLatin1());
        QCOMPARE(exchange(service.port(), theme).status, 200);

        constexpr int count = 3000;
        HttpConnection connection(service.port());
        connection.holdAnswers();
        connection.send(theme.repeated(count));
        // Once answers fill the way to the client, the service reads no
        // more of its requests: they wait in its kernel's queue, and it logs
        // no further answer.
        qsizetype logged = -1;
        int unchanged = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const qsizetype now = loggedRequests(service).size();
                unchanged = now == logged && connection.unreadByService() > 0 && connection.unreadHere() > 0
                    ? unchanged + 1
                    : 0;
                logged = now;
                return unchanged >= 20;
            },
            budget));
        // A handful of answers fill the kernel's queues; the rest were never read.
        QVERIFY2(logged < count / 10, qPrintable(QString::number(logged)));

        for (int i = 0; i < count; ++i)
            QCOMPARE(connection.read(budget).status, 200);
    }
};

VANTREL_TEST(ServiceStreamTest)
#include "ServiceStreamTest.moc"
