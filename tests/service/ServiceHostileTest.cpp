#include "DecodeGate.h"
#include "HostileRequests.h"
#include "HttpConnection.h"
#include "ServiceProcess.h"
#include "SubmissionForm.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace HostileRequests;

namespace {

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

// `request` as a proxy passes it on for `client`.
QByteArray forwardedFor(const QByteArray &client, QByteArray request)
{
    return request.insert(request.indexOf("\r\n") + 2, "X-Forwarded-For: " + client + "\r\n");
}

// Connections that never send a byte, made without an event loop of the
// test's own watching them, from `clients` loopback addresses (127.0.0.2
// and on) so that none holds more than its share.
class SilentConnections {
public:
    SilentConnections(quint16 port, int count, int clients)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i) {
            const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (descriptor < 0)
                break;
            m_descriptors.push_back(descriptor);
            sockaddr_in from {};
            from.sin_family = AF_INET;
            from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + quint32(i % clients));
            if (::bind(descriptor, reinterpret_cast<const sockaddr *>(&from), sizeof(from)) != 0
                || ::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
                break;
        }
    }
    ~SilentConnections()
    {
        for (const int descriptor : m_descriptors)
            ::close(descriptor);
    }
    SilentConnections(const SilentConnections &) = delete;
    SilentConnections &operator=(const SilentConnections &) = delete;

    int count() const { return int(m_descriptors.size()); }

private:
    std::vector<int> m_descriptors;
};

// Nanoseconds the process's main thread, which answers every request, has
// run on a processor: its own work, whatever else loads the machine.
qint64 answeringThreadTime(qint64 processId)
{
    QFile file(QStringLiteral("/proc/%1/schedstat").arg(processId));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toLongLong() : -1;
}

int openDescriptors(qint64 processId)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(processId)).count()) - 2;
}

double loggedMilliseconds(const QByteArray &line)
{
    return line.split(' ').last().chopped(2).toDouble();
}

} // namespace

// The built service against clients that mean it harm: covers held in
// decoding, stalled uploads, more connections than it has descriptors, a
// database that does not answer. Each waits on what the service shows, never
// on the clock.
class ServiceHostileTest : public QObject {
    Q_OBJECT
    // A cover held at the decode gate as long as a test pleases.
    QByteArray m_cover;

private slots:
    void initTestCase() { m_cover = submission(coverJpeg(1280, 720)); }

    // Covers are decoded off the thread that serves everyone: a lookup is
    // answered while they still decode.
    void coversHoldUpNoLookup()
    {
        DecodeGate gate;
        const ServiceProcess service(patientDatabase, {}, gate.environment());
        QVERIFY(service.isListening());
        auto submitters = connections(service.port(), 8);
        for (auto &submitter : submitters)
            submitter->send(m_cover);
        // Both decoding threads hold a cover.
        QVERIFY(gate.waitForWaiting(service.processId(), 2));

        HttpConnection lookup(service.port());
        lookup.send(lookUp());
        QCOMPARE(lookup.read(budget).status, 404);
        for (auto &submitter : submitters)
            QCOMPARE(submitter->read(0).status, 0);
        gate.pass(int(submitters.size()));
        for (auto &submitter : submitters)
            QCOMPARE(submitter->read(budget).status, 200);
    }

    // One client's covers take no more than a quarter of the decode queue,
    // those decoding counted: past it the client is told 503 at once, and
    // another client's cover still takes its turn.
    void oneClientHoldsItsShareOfDecoding()
    {
        DecodeGate gate;
        const ServiceProcess service(patientDatabase, {}, gate.environment());
        const QHostAddress attacker(QStringLiteral("127.0.0.2"));
        std::vector<std::unique_ptr<HttpConnection>> covers;
        for (int i = 0; i < 9; ++i) {
            covers.push_back(std::make_unique<HttpConnection>(service.port(), false, attacker));
            covers.back()->send(m_cover);
        }
        QVERIFY(gate.waitForWaiting(service.processId(), 2));
        // The cover past the share is turned away as soon as the service has
        // read it: only then are all nine in, however slowly a loaded machine
        // hands them over, and the gate's passes are the eight and the honest one.
        QList<int> statuses(qsizetype(covers.size()), 0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (size_t i = 0; i < covers.size(); ++i) {
                    if (statuses[qsizetype(i)] == 0)
                        statuses[qsizetype(i)] = covers[i]->read(0).status;
                }
                return statuses.contains(503);
            },
            budget));
        HttpConnection honest(service.port());
        honest.send(m_cover);

        gate.pass(9);
        QCOMPARE(honest.read(budget).status, 200);
        for (size_t i = 0; i < covers.size(); ++i) {
            if (statuses[qsizetype(i)] == 0)
                statuses[qsizetype(i)] = covers[i]->read(budget).status;
        }
        QCOMPARE(statuses.count(503), 1);
        QCOMPARE(statuses.count(200), 8);
    }

    // A cover that waited for a decoding thread longer than the request
    // timeout is answered 503, not stored for a client that gave up.
    void coverWaitingPastTheTimeoutIsNotStored()
    {
        DecodeGate gate;
        const ServiceProcess service(
            patientDatabase + QStringList { "--request-timeout", "1" }, {}, gate.environment());
        auto submitters = connections(service.port(), 2);
        for (auto &submitter : submitters)
            submitter->send(m_cover);
        QVERIFY(gate.waitForWaiting(service.processId(), 2));
        HttpConnection late(service.port());
        late.send(m_cover);
        QVERIFY(late.waitUntilRead());
        // The service screens one connection's bytes before it turns to
        // another's: once a lookup is answered, the late cover waits.
        HttpConnection lookup(service.port());
        lookup.send(lookUp());
        QCOMPARE(lookup.read(budget).status, 404);
        QElapsedTimer held;
        held.start();
        QTRY_VERIFY_WITH_TIMEOUT(held.elapsed() > 1500, budget);

        gate.pass(3);
        QCOMPARE(late.read(budget).status, 503);
        for (auto &submitter : submitters)
            QCOMPARE(submitter->read(budget).status, 200);
    }

    // Bodies are read only within the budget, granted as they arrive; past
    // it the service answers 503 at once instead of holding more.
    void bodiesStayWithinTheBudget()
    {
        const ServiceProcess service({ "--max-body-memory", "1000000" });
        const QByteArray large = updateCheck(QByteArray(600'000, 'p'));

        HttpConnection first(service.port());
        first.send(large.first(500'000));
        QVERIFY(first.waitUntilRead());
        HttpConnection second(service.port());
        second.send(large);
        QCOMPARE(second.read(budget).status, 503);

        first.send(large.sliced(500'000));
        QCOMPARE(first.read(budget).status, 200);
        QVERIFY(first.waitForClosed(budget));
        HttpConnection third(service.port());
        third.send(large);
        QCOMPARE(third.read(budget).status, 200);
    }

    // Heads that announce large bodies and send none hold nothing of the
    // budget: an honest client is served beside them.
    void headsWithoutBodiesDenyNoOne()
    {
        const ServiceProcess service({ "--max-body-memory", "8388608" });
        const QByteArray head = updateCheck(QByteArray(4 * 1024 * 1024 - 16, 'p')).first(200);
        auto attackers = connections(service.port(), 16);
        for (auto &attacker : attackers) {
            attacker->send(head.first(head.indexOf("\r\n\r\n") + 4));
            QVERIFY(attacker->waitUntilRead());
        }
        HttpConnection honest(service.port());
        honest.send(updateCheck());
        QCOMPARE(honest.read(budget).status, 200);
    }

    // One client address holds no more than its share of the budget; another
    // is served beside it.
    void oneClientHoldsItsShareOnly()
    {
        const ServiceProcess service({ "--max-body-bytes", "1048576", "--max-body-memory", "4194304" });
        const QByteArray large = updateCheck(QByteArray(1'000'000, 'p'));
        const QHostAddress attacker(QStringLiteral("127.0.0.2"));

        HttpConnection first(service.port(), false, attacker);
        first.send(large.first(900'000));
        QVERIFY(first.waitUntilRead());
        HttpConnection second(service.port(), false, attacker);
        second.send(large.first(300'000));
        QCOMPARE(second.read(budget).status, 503);

        HttpConnection honest(service.port());
        honest.send(large);
        QCOMPARE(honest.read(budget).status, 200);
        first.send(large.sliced(900'000));
        QCOMPARE(first.read(budget).status, 200);
    }

    // Behind a trusted proxy each client it names holds its own share of
    // the body memory and of the writes, and the clients of one IPv6 /64
    // hold one share between them; anyone else's X-Forwarded-For is no one's
    // word.
    void clientsBehindATrustedProxyHoldTheirOwnShares()
    {
        const ServiceProcess service({ "--trusted-proxy", "127.0.0.1", "--max-body-bytes", "1048576",
            "--max-body-memory", "4194304", "--client-writes", "2" });
        const QByteArray large = updateCheck(QByteArray(1'000'000, 'p'));

        HttpConnection first(service.port());
        first.send(forwardedFor("2001:db8:0:1::1", large).first(900'000));
        QVERIFY(first.waitUntilRead());
        // Another address of the same /64 is the same client.
        HttpConnection sameNetwork(service.port());
        sameNetwork.send(forwardedFor("2001:db8:0:1::2", large).first(300'000));
        QCOMPARE(sameNetwork.read(budget).status, 503);
        // Another /64 behind the same proxy is another client.
        HttpConnection other(service.port());
        other.send(forwardedFor("2001:db8:0:2::1", large));
        QCOMPARE(other.read(budget).status, 200);
        first.send(forwardedFor("2001:db8:0:1::1", large).sliced(900'000));
        QCOMPARE(first.read(budget).status, 200);

        // From a peer that is no trusted proxy the field changes nothing.
        const QHostAddress untrusted(QStringLiteral("127.0.0.2"));
        HttpConnection claiming(service.port(), false, untrusted);
        claiming.send(forwardedFor("198.51.100.1", large).first(900'000));
        QVERIFY(claiming.waitUntilRead());
        HttpConnection claimingAgain(service.port(), false, untrusted);
        claimingAgain.send(forwardedFor("198.51.100.2", large).first(300'000));
        QCOMPARE(claimingAgain.read(budget).status, 503);

        // The write allowance is each client's own.
        const QByteArray signUp = postRequest("/vantrel/api/appSubscribe.php", form, "email=ada%40example.com");
        for (int i = 0; i < 2; ++i)
            QCOMPARE(exchange(service.port(), forwardedFor("198.51.100.7", signUp)).status, 200);
        QCOMPARE(exchange(service.port(), forwardedFor("198.51.100.7", signUp)).status, 429);
        QCOMPARE(exchange(service.port(), forwardedFor("198.51.100.8", signUp)).status, 200);
    }

    // A body that arrives slower than the minimum rate is dropped long
    // before the request's timeout.
    void slowBodyIsDropped()
    {
        const ServiceProcess service({ "--request-timeout", "600" });
        HttpConnection slow(service.port());
        slow.send(updateCheck(QByteArray(100'000, 'p')).first(1000));
        QCOMPARE(slow.read(budget).status, 408);
    }

    // Past the connection limit the idle connection open longest makes room.
    void idleConnectionMakesRoom()
    {
        const ServiceProcess service({ "--max-connections", "4" });
        auto idle = connections(service.port(), 4);
        // An answered request shows each accepted, and idle since.
        for (auto &connection : idle) {
            connection->send(updateCheck());
            QCOMPARE(connection->read(budget).status, 200);
        }
        HttpConnection newcomer(service.port());
        newcomer.send(updateCheck());
        QCOMPARE(newcomer.read(budget).status, 200);
        QVERIFY(idle.front()->waitForClosed(budget));
    }

    // With none idle and no head on its way, the newcomer is told 503.
    void busyConnectionsTurnANewcomerAway()
    {
        DecodeGate gate;
        const ServiceProcess service({ "--max-connections", "4", "--database-timeout", "600" }, {}, gate.environment());
        auto busy = connections(service.port(), 4);
        for (auto &connection : busy) {
            connection->send(m_cover);
            QVERIFY(connection->waitUntilRead());
        }
        QVERIFY(gate.waitForWaiting(service.processId(), 2));
        HttpConnection refused(service.port());
        refused.send(updateCheck());
        const HttpAnswer answer = refused.read(budget);
        QCOMPARE(answer.status, 503);
        QVERIFY(!answer.message().isEmpty());
        QVERIFY(refused.waitForClosed(budget));
        gate.pass(int(busy.size()));
    }

    // Heads that trickle in hold no room a newcomer needs: the one that has
    // taken longest goes.
    void slowHeadsMakeRoom()
    {
        const ServiceProcess service({ "--max-connections", "4", "--request-timeout", "600" });
        auto slow = connections(service.port(), 4);
        for (auto &connection : slow) {
            connection->send("POST /vantrel/api/checkForUpdates.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            QVERIFY(connection->waitUntilRead());
        }
        HttpConnection honest(service.port());
        honest.send(updateCheck());
        QCOMPARE(honest.read(budget).status, 200);
        QVERIFY(slow.front()->waitForClosed(budget));
        QVERIFY(slow.back()->isConnected());
    }

    // A head must arrive within its own bound, well inside the request's.
    void slowHeadTimesOut()
    {
        const ServiceProcess service({ "--request-timeout", "600" });
        HttpConnection slow(service.port());
        slow.send("POST /vantrel/api/checkForUpdates.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        QCOMPARE(slow.read(budget).status, 408);
    }

    // One client address holds no more than its share of the connections:
    // past it, its own slowest head makes room, though the service has
    // room for more.
    void oneClientHoldsItsShareOfConnections()
    {
        const ServiceProcess service({ "--max-connections", "256", "--request-timeout", "600" });
        const QHostAddress attacker(QStringLiteral("127.0.0.2"));
        std::vector<std::unique_ptr<HttpConnection>> slow;
        for (int i = 0; i < 64; ++i) {
            slow.push_back(std::make_unique<HttpConnection>(service.port(), false, attacker));
            slow.back()->send("POST /vantrel/api/checkForUpdates.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            QVERIFY(slow.back()->waitUntilRead());
        }
        HttpConnection another(service.port(), false, attacker);
        another.send(updateCheck());
        QCOMPARE(another.read(budget).status, 200);
        QVERIFY(slow.front()->waitForClosed(budget));
    }

    void silentConnectionsCostARequestNothing_data()
    {
        QTest::addColumn<bool>("newConnections");
        QTest::newRow("on one connection") << false;
        QTest::newRow("each on a new connection") << true;
    }

    // What a request costs the thread that answers it does not grow with
    // the connections open: thousands that never send a byte leave it as
    // it was, for a request on a connection kept open and for one that
    // opens and closes its own.
    void silentConnectionsCostARequestNothing()
    {
        QFETCH(bool, newConnections);
        constexpr int silent = 19'000;
        constexpr int requests = 300;
        rlimit limit {};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        if (limit.rlim_max < rlim_t(silent + 256))
            QSKIP("The open-file limit is too low for the silent connections");
        limit.rlim_cur = limit.rlim_max;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);

        const ServiceProcess service({ "--max-connections", "20000", "--request-timeout", "600" });
        QVERIFY(service.isListening());
        std::unique_ptr<HttpConnection> client;
        auto costOfRequests = [&] {
            const qint64 before = answeringThreadTime(service.processId());
            for (int i = 0; i < requests; ++i) {
                if (!client || newConnections)
                    client = std::make_unique<HttpConnection>(service.port());
                client->send(updateCheck());
                if (client->read(budget).status != 200)
                    return qint64(-1);
            }
            return answeringThreadTime(service.processId()) - before;
        };
        costOfRequests();
        const qint64 atRest = costOfRequests();
        QVERIFY(atRest > 0);

        const int opened = openDescriptors(service.processId());
        // A client's share is a quarter of the connections: 5,000 here.
        const SilentConnections connections(service.port(), silent, 4);
        QCOMPARE(connections.count(), silent);
        QTRY_VERIFY_WITH_TIMEOUT(openDescriptors(service.processId()) >= opened + silent, budget);
        const qint64 beside = costOfRequests();
        QVERIFY2(beside < 2 * atRest,
            qPrintable(QStringLiteral("%1 requests cost %2 ms at rest, %3 ms beside %4 silent connections")
                           .arg(requests)
                           .arg(atRest / 1e6)
                           .arg(beside / 1e6)
                           .arg(silent)));
    }

    // More connections than descriptors: idle ones make room, and the
    // service goes on accepting. Connections are accepted in the order they
    // were made, so the client's comes after every idle one.
    void outOfDescriptorsIsSurvived()
    {
        const ServiceProcess service({}, { "prlimit", "--nofile=48" });
        QVERIFY(service.isListening());
        auto idle = connections(service.port(), 64);
        HttpConnection client(service.port());
        client.send(updateCheck());
        QCOMPARE(client.read(budget).status, 200);
        idle.clear();
        HttpConnection later(service.port());
        later.send(updateCheck());
        QCOMPARE(later.read(budget).status, 200);
    }

    // A locked database holds up only what needs it: a request that needs
    // none is answered while one that does still waits.
    void lockedDatabaseHoldsUpOnlyItsRequests()
    {
        const ServiceProcess service(patientDatabase);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        database.setDatabaseName(service.databaseFile());
        QVERIFY(database.open());
        QVERIFY(QSqlQuery(database).exec(QStringLiteral("BEGIN EXCLUSIVE")));

        HttpConnection feedback(service.port());
        feedback.send(postRequest("/vantrel/api/sendFeedback.php", form, "message=Hello"));
        QVERIFY(feedback.waitUntilRead());
        HttpConnection update(service.port());
        update.send(updateCheck());
        QCOMPARE(update.read(budget).status, 200);
        QCOMPARE(feedback.read(0).status, 0);

        QVERIFY(QSqlQuery(database).exec(QStringLiteral("COMMIT")));
        database.close();
        database = {};
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
        QCOMPARE(feedback.read(budget).status, 200);
    }

    // ...and only for its timeout.
    void lockedDatabaseAnswersBusyAfterItsTimeout()
    {
        const ServiceProcess service({ "--database-timeout", "0.5" });
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        database.setDatabaseName(service.databaseFile());
        QVERIFY(database.open());
        QVERIFY(QSqlQuery(database).exec(QStringLiteral("BEGIN EXCLUSIVE")));

        HttpConnection feedback(service.port());
        feedback.send(postRequest("/vantrel/api/sendFeedback.php", form, "message=Hello"));
        QVERIFY2(feedback.read(budget).status == 503, service.log().constData());

        QVERIFY(QSqlQuery(database).exec(QStringLiteral("COMMIT")));
        database.close();
        database = {};
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    }

    // Qt's and the database driver's own lines keep the log's one-line form.
    void everyLogLineHasTheOneLineForm()
    {
        const ServiceProcess service;
        QFile file(service.databaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
        HttpConnection feedback(service.port());
        feedback.send(postRequest("/vantrel/api/sendFeedback.php", form, "message=Hi"));
        QVERIFY2(feedback.read(budget).status == 503, service.log().constData());

        // The log is written once per turn of the service's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(service.log().contains(" 503 "), budget);
        const QList<QByteArray> lines = service.log().trimmed().split('\n');
        QVERIFY(lines.size() > 1);
        const QRegularExpression oneLine(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \S)"));
        for (const QByteArray &line : lines)
            QVERIFY2(oneLine.match(QString::fromUtf8(line)).hasMatch(), line.constData());
    }

    // A request that waits behind another on its connection is timed from
    // its first byte, not from when its turn came: it is logged as having
    // taken at least as long as the test held the cover before it.
    void waitingCountsInTheLoggedTime()
    {
        DecodeGate gate;
        const ServiceProcess service(patientDatabase, {}, gate.environment());
        HttpConnection connection(service.port());
        connection.send(m_cover);
        QVERIFY(gate.waitForWaiting(service.processId(), 1));
        connection.send(updateCheck());
        QVERIFY(connection.waitUntilRead());
        // The service screens one connection's bytes before it turns to
        // another's: once a lookup is answered, the update check's clock runs.
        HttpConnection lookup(service.port());
        lookup.send(lookUp());
        QCOMPARE(lookup.read(budget).status, 404);
        QElapsedTimer held;
        held.start();
        QTest::qSleep(200);
        const qint64 heldMs = held.elapsed();
        gate.pass(1);
        QCOMPARE(connection.read(budget).status, 200);
        QCOMPARE(connection.read(budget).status, 200);

        QTRY_COMPARE_WITH_TIMEOUT(service.log().count('\n'), 3, budget);
        const QList<QByteArray> lines = service.log().trimmed().split('\n');
        const auto update = std::find_if(
            lines.begin(), lines.end(), [](const QByteArray &line) { return line.contains("checkForUpdates"); });
        QVERIFY2(update != lines.end(), lines.join('|').constData());
        // The log rounds to a tenth of a millisecond.
        QVERIFY2(loggedMilliseconds(*update) >= double(heldMs) - 0.05, lines.join('|').constData());
    }
};

VANTREL_TEST(ServiceHostileTest)
#include "ServiceHostileTest.moc"
