/*
 * Checks ClientRateLimit as a per-client allowance of write cost that refills over a minute, and
 * then the same limit as seen through the running service. Time comes from m_now, which only the
 * test moves, so the waits are exact. Each Write advances the clock, spends a cost for one client
 * and compares the wait that take() answers, in whole seconds. The second test gives the same
 * clock to a Service, so its Retry-After can be checked and then met by moving m_now.
 */
#include "service/limits/ClientRateLimit.h"
#include "HttpConnection.h"
#include "LocalService.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

struct Write {
    QString client;
    int cost;
    // How far the clock moves before it.
    std::chrono::seconds after;
    // What take() answers: 0 s, allowed.
    std::chrono::seconds wait;
};

} // namespace

Q_DECLARE_METATYPE(QList<Write>)

// Each client address's allowance of writes, on a clock the test moves.
class ClientRateLimitTest : public QObject {
    Q_OBJECT
    std::chrono::steady_clock::time_point m_now;

    // The lambda reads m_now on every call, so moving m_now after a limit or service is built
    // still moves their time.
    ClientRateLimit::Clock clock()
    {
        return [this] { return m_now; };
    }

private slots:
    void allowance_data()
    {
        QTest::addColumn<int>("perMinute");
        QTest::addColumn<QList<Write>>("writes");

        const QString ada = QStringLiteral("192.0.2.1");
        const QString eve = QStringLiteral("192.0.2.2");
        QTest::newRow("within a minute's worth")
            << 3 << QList<Write> { { ada, 1, 0s, 0s }, { ada, 1, 0s, 0s }, { ada, 1, 0s, 0s } };
        // At 2 a minute one unit comes back every 30 s, so the third write at the same instant is
        // told 30 s.
        QTest::newRow("past it, told when")
            << 2 << QList<Write> { { ada, 1, 0s, 0s }, { ada, 1, 0s, 0s }, { ada, 1, 0s, 30s } };
        // After 10 s a third of a unit has come back, so the missing two thirds take 20 s more. At
        // 30 s the write is allowed, which it would not be if the refused write had spent
        // anything.
        QTest::newRow("a refused write takes nothing")
            << 2 << QList<Write> { { ada, 2, 0s, 0s }, { ada, 1, 10s, 20s }, { ada, 1, 20s, 0s } };
        QTest::newRow("refilled over time")
            << 2 << QList<Write> { { ada, 1, 0s, 0s }, { ada, 1, 0s, 0s }, { ada, 1, 30s, 0s }, { ada, 1, 0s, 30s } };
        // An hour idle refills only up to 2 units, so after two more writes the next one again
        // waits 30 s.
        QTest::newRow("never past a minute's worth")
            << 2 << QList<Write> { { ada, 2, 0s, 0s }, { ada, 1, 3600s, 0s }, { ada, 1, 0s, 0s }, { ada, 1, 0s, 30s } };
        QTest::newRow("one client's writes leave another's")
            << 1 << QList<Write> { { ada, 1, 0s, 0s }, { ada, 1, 0s, 60s }, { eve, 1, 0s, 0s } };
        // A cost of 4 against 2 is let through at once but empties the allowance, so the next
        // single write waits the 30 s of one unit.
        QTest::newRow("a cost past the allowance takes all of it")
            << 2 << QList<Write> { { ada, 4, 0s, 0s }, { ada, 1, 0s, 30s } };
        // 2001:db8::1 and 2001:db8::2 share a /64, so the second waits a full minute at 1 a
        // minute. 2001:db8:0:1::1 lies in another /64 and is let through.
        QTest::newRow("an IPv6 /64 is one client")
            << 1
            << QList<Write> { { QStringLiteral("2001:db8::1"), 1, 0s, 0s },
                   { QStringLiteral("2001:db8::2"), 1, 0s, 60s }, { QStringLiteral("2001:db8:0:1::1"), 1, 0s, 0s } };
        QTest::newRow("IPv4 mapped into IPv6 is the IPv4 client")
            << 1 << QList<Write> { { ada, 1, 0s, 0s }, { QStringLiteral("::ffff:192.0.2.1"), 1, 0s, 60s } };
    }

    void allowance()
    {
        QFETCH(int, perMinute);
        QFETCH(QList<Write>, writes);
        // The allowance holds perMinute units and refills them over one minute.
        ClientRateLimit limit(perMinute, std::chrono::minutes(1), clock());
        for (const Write &write : writes) {
            m_now += write.after;
            QCOMPARE(limit.take(QHostAddress(write.client), write.cost).count(), write.wait.count());
        }
    }

    // The service answers a client past its allowance 429 with Retry-After,
    // stores nothing for it, and serves others and reads as before.
    void serviceRefusesWritesPastTheAllowance()
    {
        const QTemporaryDir dir;
        ServiceOptions options = LocalService::options(dir.filePath(QStringLiteral("service.sqlite")));
        options.clientWritesPerMinute = 2;
        Service service(
            options, [](const QByteArray &) {}, clock());
        // start() answering a false value is taken as success here.
        QVERIFY(!service.start());
        const quint16 port = LocalService::portOf(service);
        const auto signUp = [&](const QByteArray &address, const QHostAddress &from = {}) {
            HttpConnection connection(port, false, from);
            connection.send(postRequest("/vantrel/api/appSubscribe.php", "application/x-www-form-urlencoded",
                "email=" + address + "%40example.com"));
            return connection.read(60'000);
        };

        QCOMPARE(signUp("ada").status, 200);
        QCOMPARE(signUp("bob").status, 200);
        const HttpAnswer refused = signUp("eve");
        QCOMPARE(refused.status, 429);
        // With 2 writes a minute the third sign-up is one unit short, and one unit takes 30 s to
        // come back.
        QCOMPARE(refused.headers.value("retry-after"), QByteArray("30"));
        QVERIFY(!refused.message().isEmpty() && !refused.message().contains(QLatin1String("Success")));
        // A read from the same refused client is still served: an unknown id answers 404, not 429.
        QCOMPARE(exchange(port, getRequest("/api/getThemeByID.php?id=AbCdEf123456")).status, 404);
        // Another local address keeps its own allowance, untouched by the first client's writes.
        QCOMPARE(signUp("cyd", QHostAddress(QStringLiteral("127.0.0.2"))).status, 200);

        // Moving the clock by exactly the Retry-After value is enough for the refused client's
        // next write.
        m_now += 30s;
        QCOMPARE(signUp("eve").status, 200);
    }
};

VANTREL_TEST(ClientRateLimitTest)
#include "ClientRateLimitTest.moc"
