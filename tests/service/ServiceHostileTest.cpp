#include "HttpConnection.h"
#include "ServiceProcess.h"
#include "SubmissionForm.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

const QByteArray form = "application/x-www-form-urlencoded";

QByteArray updateCheck(const QByteArray &padding = {})
{
    return postRequest("/vantrel/api/checkForUpdates.php", form, "version=1.0&pad=" + padding);
}

QByteArray lookUp()
{
    return getRequest("/api/getThemeByID.php?id=AbCdEf123456");
}

QByteArray submission(const QByteArray &image)
{
    SubmissionForm form;
    form.image = image;
    return postRequest("/vantrel/api/submitCommunityDock.php", form.contentType(), form.body());
}

std::vector<std::unique_ptr<HttpConnection>> connections(quint16 port, int count)
{
    std::vector<std::unique_ptr<HttpConnection>> opened;
    for (int i = 0; i < count; ++i)
        opened.push_back(std::make_unique<HttpConnection>(port));
    return opened;
}

} // namespace

// The built service against clients that mean it harm: costly covers,
// stalled uploads, more connections than it has descriptors, a database
// that does not answer.
class ServiceHostileTest : public QObject {
    Q_OBJECT
    // A cover that takes the service a while to decode.
    QByteArray m_costlyCover;

private slots:
    void initTestCase() { m_costlyCover = submission(progressiveJpeg(4096, 4096)); }

    // Covers are decoded off the thread that serves everyone: a lookup is
    // answered while they still decode.
    void coversHoldUpNoLookup()
    {
        const ServiceProcess service;
        QVERIFY(service.isListening());
        auto submitters = connections(service.port(), 8);
        for (auto &submitter : submitters)
            submitter->send(m_costlyCover);
        QTest::qWait(100);

        HttpConnection lookup(service.port());
        lookup.send(lookUp());
        QCOMPARE(lookup.read(20'000).status, 404);
        int stillDecoding = 0;
        for (auto &submitter : submitters)
            stillDecoding += submitter->read(0).status == 0 ? 1 : 0;
        QVERIFY(stillDecoding > 0);
        for (auto &submitter : submitters)
            QCOMPARE(submitter->read(20'000).status, 200);
    }

    // Bodies are read only within the budget; past it the service answers
    // 503 at once instead of holding more.
    void bodiesStayWithinTheBudget()
    {
        const ServiceProcess service({ "--max-body-memory", "1000000" });
        const QByteArray large = updateCheck(QByteArray(600'000, 'p'));

        HttpConnection first(service.port());
        first.send(large.first(1000));
        QTest::qWait(100);
        HttpConnection second(service.port());
        second.send(large);
        QCOMPARE(second.read().status, 503);

        first.send(large.sliced(1000));
        QCOMPARE(first.read().status, 200);
        QVERIFY(first.waitForClosed(2000));
        HttpConnection third(service.port());
        third.send(large);
        QCOMPARE(third.read().status, 200);
    }

    // Past the connection limit the idle connection open longest makes
    // room; with none idle the newcomer is told 503.
    void connectionLimit()
    {
        const ServiceProcess service({ "--max-connections", "4" });
        {
            auto idle = connections(service.port(), 4);
            QTest::qWait(100);
            HttpConnection newcomer(service.port());
            newcomer.send(updateCheck());
            QCOMPARE(newcomer.read().status, 200);
            QVERIFY(idle.front()->waitForClosed(2000));
        }
        QTest::qWait(100);

        auto busy = connections(service.port(), 4);
        for (auto &connection : busy)
            connection->send("POST /vantrel/api/checkForUpdates.php HTTP/1.1\r\n");
        QTest::qWait(100);
        HttpConnection refused(service.port());
        refused.send(updateCheck());
        const HttpAnswer answer = refused.read();
        QCOMPARE(answer.status, 503);
        QVERIFY(!answer.message().isEmpty());
        QVERIFY(refused.waitForClosed(2000));
    }

    // More connections than descriptors: idle ones make room, and the
    // service goes on accepting.
    void outOfDescriptorsIsSurvived()
    {
        const ServiceProcess service({}, { "prlimit", "--nofile=48" });
        QVERIFY(service.isListening());
        auto idle = connections(service.port(), 64);
        QTest::qWait(300);
        HttpConnection client(service.port());
        client.send(updateCheck());
        QCOMPARE(client.read(5000).status, 200);
        idle.clear();
        HttpConnection later(service.port());
        later.send(updateCheck());
        QCOMPARE(later.read(5000).status, 200);
    }

    // A locked database holds up only what needs it, and only for its timeout.
    void lockedDatabaseHoldsUpOnlyItsRequests()
    {
        const ServiceProcess service({ "--database-timeout", "0.5" });
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        database.setDatabaseName(service.databaseFile());
        QVERIFY(database.open());
        QVERIFY(QSqlQuery(database).exec(QStringLiteral("BEGIN EXCLUSIVE")));

        HttpConnection feedback(service.port());
        feedback.send(postRequest("/vantrel/api/sendFeedback.php", form, "message=Hello"));
        QTest::qWait(50);
        QElapsedTimer clock;
        clock.start();
        HttpConnection update(service.port());
        update.send(updateCheck());
        QCOMPARE(update.read().status, 200);
        QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(feedback.read(3000).status, 503);

        QVERIFY(QSqlQuery(database).exec(QStringLiteral("COMMIT")));
        database.close();
        database = {};
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
        QCOMPARE(exchange(service.port(), postRequest("/vantrel/api/sendFeedback.php", form, "message=Hello")).status,
            200);
    }

    // Qt's and the database driver's own lines keep the log's one-line form.
    void everyLogLineHasTheOneLineForm()
    {
        const ServiceProcess service;
        QFile file(service.databaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QCOMPARE(exchange(service.port(), postRequest("/vantrel/api/sendFeedback.php", form, "message=Hi")).status,
            503);

        // The log is written once per turn of the service's event loop.
        QTRY_VERIFY(service.log().contains(" 503 "));
        const QList<QByteArray> lines = service.log().trimmed().split('\n');
        QVERIFY(lines.size() > 1);
        const QRegularExpression oneLine(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \S)"));
        for (const QByteArray &line : lines)
            QVERIFY2(oneLine.match(QString::fromUtf8(line)).hasMatch(), line.constData());
    }

    // A request that waits behind another on its connection is timed from
    // its first byte, not from when its turn came.
    void waitingCountsInTheLoggedTime()
    {
        const ServiceProcess service;
        HttpConnection connection(service.port());
        connection.send(m_costlyCover + updateCheck());
        QCOMPARE(connection.read(20'000).status, 200);
        QCOMPARE(connection.read().status, 200);

        QTRY_COMPARE(service.log().count('\n'), 2);
        const QList<QByteArray> lines = service.log().trimmed().split('\n');
        const auto milliseconds = [](const QByteArray &line) { return line.split(' ').last().chopped(2).toDouble(); };
        QVERIFY2(milliseconds(lines[1]) >= milliseconds(lines[0]) * 0.9, lines.join('|').constData());
    }
};

VANTREL_TEST(ServiceHostileTest)
#include "ServiceHostileTest.moc"
