#include "HttpConnection.h"
#include "LocalService.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr auto requestTimeout = std::chrono::milliseconds(1000);
// How long a close the service owes may take on a loaded machine; far
// below the default time-out, so a close in time is not the time-out's.
constexpr int closeBudget = 20'000;
const QByteArray formType = "application/x-www-form-urlencoded";

QByteArray versionCheck(const QByteArray &version)
{
    return postRequest("/vantrel/api/checkForUpdates.php", formType, "version=" + version);
}

} // namespace

// What the service refuses before its HTTP server reads a request, tried
// with raw bytes on the wire.
class ServiceLimitsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<Service> m_service;
    quint16 m_port = 0;
    // A second service whose time-out the slots that test it wait for; the
    // first keeps the default, far off, so a loaded machine never meets it.
    std::unique_ptr<Service> m_hasty;
    quint16 m_hastyPort = 0;

private slots:
    void initTestCase()
    {
        ServiceOptions options = LocalService::options(m_dir.filePath(QStringLiteral("service.sqlite")));
        options.latestVersion = QVersionNumber(2, 0);
        m_service = LocalService::start(options);
        m_port = LocalService::portOf(*m_service);
        QVERIFY(m_port != 0);

        options.requestTimeout = requestTimeout;
        m_hasty = LocalService::start(options);
        m_hastyPort = LocalService::portOf(*m_hasty);
        QVERIFY(m_hastyPort != 0);
    }

    void refusedFirst_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");

        const QByteArray line = "POST /vantrel/api/checkForUpdates.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        QTest::newRow("head over 16 KiB")
            << line + "X-Padding: " + QByteArray(16 * 1024, 'p') + "\r\n\r\nversion=1" << 431;
        QTest::newRow("head that never ends") << line + "X-Padding: " + QByteArray(20 * 1024, 'p') << 431;
        QTest::newRow("Content-Length over the limit") << line + "Content-Length: 4194305\r\n\r\n" << 413;
        QTest::newRow("Content-Length past any number") << line + "Content-Length: 99999999999999999999999\r\n\r\n"
                                                        << 413;
        QTest::newRow("chunked upload") << line + "Transfer-Encoding: chunked\r\n\r\n9\r\nversion=1\r\n0\r\n\r\n"
                                        << 411;
        QTest::newRow("two Content-Lengths")
            << line + "Content-Length: 9\r\nContent-Length: 10\r\n\r\nversion=1" << 400;
        QTest::newRow("no HTTP version") << QByteArray("GET /\r\n\r\n") << 400;
        QTest::newRow("folded header line") << line + "X-A: 1\r\n  2\r\nContent-Length: 0\r\n\r\n" << 400;
        // A proxy before the service may read such heads otherwise.
        QTest::newRow("HTTP/1.1 without Host")
            << QByteArray("GET /api/getThemeByID.php?id=AbCdEf123456 HTTP/1.1\r\n\r\n") << 400;
        QTest::newRow("two Host fields") << line + "Host: 127.0.0.2\r\nContent-Length: 0\r\n\r\n" << 400;
        QTest::newRow("NUL in a field value") << line + "X-Name: a" + '\0' + "b\r\nContent-Length: 0\r\n\r\n" << 400;
        QTest::newRow("WebSocket upgrade") << QByteArray(
            "GET /api/getThemeByID.php?id=AbCdEf123456 HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
            "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n")
                                           << 400;
    }

    // Refused at once, without the body being waited for, and closed; a
    // client that announced a body is given until the time-out to stop.
    void refusedFirst()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);

        HttpConnection connection(m_hastyPort);
        connection.send(request);
        const HttpAnswer answer = connection.read();
        QCOMPARE(answer.status, status);
        QVERIFY(!answer.message().isEmpty());
        QCOMPARE(answer.headers.value("connection"), QByteArray("close"));
        QVERIFY(connection.waitForClosed(closeBudget));
    }

    void withinTheLimitsIsServed()
    {
        const QByteArray padding = "X-Padding: " + QByteArray(15 * 1024, 'p') + "\r\n";
        QByteArray request = versionCheck("1.0");
        request.insert(request.indexOf("\r\n") + 2, padding);
        QCOMPARE(exchange(m_port, request).message(), QStringLiteral("UpdateAvailable"));

        // A body may fill the limit exactly.
        const QByteArray body = "version=1.0&pad=" + QByteArray(4 * 1024 * 1024 - 16, 'p');
        QCOMPARE(body.size(), 4 * 1024 * 1024);
        QCOMPARE(exchange(m_port, postRequest("/vantrel/api/checkForUpdates.php", formType, body)).message(),
            QStringLiteral("UpdateAvailable"));
    }

    void requestsOneByOneOnOneConnection()
    {
        HttpConnection connection(m_port);
        connection.send(versionCheck("1.0"));
        QCOMPARE(connection.read().message(), QStringLiteral("UpdateAvailable"));
        const QByteArray second = versionCheck("2.0");
        connection.send(second.first(20));
        QVERIFY(connection.waitUntilRead());
        connection.send(second.sliced(20));
        QCOMPARE(connection.read().message(), QStringLiteral("UpToDate"));
    }

    // Pipelined requests are each screened and answered in order, also when
    // the next one arrives in pieces after the first.
    void pipelinedRequests()
    {
        HttpConnection connection(m_port);
        const QByteArray next = versionCheck("2.0");
        connection.send(versionCheck("1.0") + versionCheck("3.0") + next.first(30));
        QCOMPARE(connection.read().message(), QStringLiteral("UpdateAvailable"));
        QCOMPARE(connection.read().message(), QStringLiteral("UpToDate"));
        connection.send(next.sliced(30));
        QCOMPARE(connection.read().message(), QStringLiteral("UpToDate"));

        // A pipelined request over a limit is refused like any other.
        connection.send(versionCheck("1.0") + "POST /x HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4194305\r\n\r\n");
        QCOMPARE(connection.read().status, 200);
        QCOMPARE(connection.read().status, 413);
    }

    // A client that sends its whole oversized body without asking first
    // still reads the refusal: the connection is not reset under it.
    void oversizedBodyWithoutExpectReadsItsRefusal()
    {
        HttpConnection connection(m_port);
        const QByteArray body(5 * 1024 * 1024, 'p');
        connection.send(postRequest("/vantrel/api/checkForUpdates.php", formType, body));
        QCOMPARE(connection.read().status, 413);
    }

    void headGetsNoBody()
    {
        HttpConnection connection(m_port);
        connection.send(
            "HEAD /api/getThemeByID.php?id=AbCdEf123456 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        const QByteArray raw = connection.rawUntilClosed(3000);
        QVERIFY2(raw.startsWith("HTTP/1.1 404 "), raw.constData());
        QVERIFY(raw.contains("\r\nContent-Length: "));
        QVERIFY2(raw.endsWith("\r\n\r\n"), raw.constData());
    }

    void continueIsSentOnlyForBodiesWithinTheLimit()
    {
        HttpConnection connection(m_port);
        connection.send("POST /vantrel/api/checkForUpdates.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + formType
            + "\r\nContent-Length: 11\r\nExpect: 100-continue\r\n\r\n");
        QCOMPARE(connection.read().status, 100);
        connection.send("version=1.0");
        QCOMPARE(connection.read().message(), QStringLiteral("UpdateAvailable"));

        HttpConnection tooLarge(m_port);
        tooLarge.send(
            "POST /vantrel/api/checkForUpdates.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4194305\r\nExpect: "
            "100-continue\r\n\r\n");
        QCOMPARE(tooLarge.read().status, 413);
    }

    void stalledRequestTimesOut()
    {
        HttpConnection connection(m_hastyPort);
        QElapsedTimer clock;
        clock.start();
        connection.send(versionCheck("1.0").chopped(3));
        const HttpAnswer answer = connection.read();
        QCOMPARE(answer.status, 408);
        QVERIFY(clock.elapsed() >= requestTimeout.count() - 50);
        QVERIFY(connection.waitForClosed(closeBudget));
    }

    void closedWhenTheClientAsks_data()
    {
        QTest::addColumn<QByteArray>("head");

        QTest::newRow("HTTP/1.1, close") << QByteArray(
            "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QTest::newRow("HTTP/1.0") << QByteArray("GET /x HTTP/1.0\r\n\r\n");
    }

    void closedWhenTheClientAsks()
    {
        QFETCH(QByteArray, head);

        HttpConnection connection(m_port);
        connection.send(head);
        QCOMPARE(connection.read().status, 404);
        QVERIFY(connection.waitForClosed(closeBudget));
    }

    // An HTTP/1.0 client that asks to keep its connection is told it is
    // kept, and it is: without the word it would wait for a close.
    void keptAliveWhenAnHttp10ClientAsks()
    {
        HttpConnection connection(m_port);
        const QByteArray request = "POST /vantrel/api/checkForUpdates.php HTTP/1.0\r\nConnection: keep-alive\r\n"
                                   "Content-Type: "
            + formType + "\r\nContent-Length: 11\r\n\r\nversion=1.0";
        connection.send(request);
        const HttpAnswer first = connection.read();
        QCOMPARE(first.message(), QStringLiteral("UpdateAvailable"));
        QCOMPARE(first.headers.value("connection").toLower(), QByteArray("keep-alive"));
        connection.send(request);
        QCOMPARE(connection.read().headers.value("connection").toLower(), QByteArray("keep-alive"));

        // HTTP/1.1 keeps its connections unasked, and is told nothing.
        HttpConnection current(m_port);
        current.send(versionCheck("1.0"));
        QVERIFY(!current.read().headers.contains("connection"));
    }

    void idleConnectionIsClosed()
    {
        HttpConnection connection(m_hastyPort);
        connection.send(versionCheck("1.0"));
        QCOMPARE(connection.read().status, 200);
        QVERIFY(connection.waitForClosed(closeBudget));
    }

    // Slow and stalled clients hold none of the others up: with the
    // time-out far off, every answer comes while they still wait.
    void manyConnectionsAtOnce()
    {
        ServiceOptions options = LocalService::options(m_dir.filePath(QStringLiteral("patient.sqlite")));
        options.latestVersion = QVersionNumber(2, 0);
        const std::unique_ptr<Service> patient = LocalService::start(options);
        const quint16 port = LocalService::portOf(*patient);

        std::vector<std::unique_ptr<HttpConnection>> stalled;
        for (int i = 0; i < 8; ++i) {
            stalled.push_back(std::make_unique<HttpConnection>(port));
            stalled.back()->send(
                "POST /vantrel/api/checkForUpdates.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nver");
        }
        std::vector<std::unique_ptr<HttpConnection>> clients;
        for (int i = 0; i < 100; ++i)
            clients.push_back(std::make_unique<HttpConnection>(port));
        for (auto &client : clients)
            client->send(versionCheck("1.0"));
        for (auto &client : clients)
            QCOMPARE(client->read().message(), QStringLiteral("UpdateAvailable"));
        for (auto &client : stalled)
            QVERIFY(client->isConnected());
    }
};

VANTREL_TEST(ServiceLimitsTest)
#include "ServiceLimitsTest.moc"
