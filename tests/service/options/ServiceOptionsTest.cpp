/*
 * ServiceOptions::parse turns a command line, program name first, into a ParsedServiceOptions that
 * holds either options or a message, with a help flag besides. The tests cover the defaults and a
 * line that sets most options. They also check how named trusted proxies change whom
 * X-Forwarded-For names, and that lines refused are refused with a message naming what was wrong.
 */
#include "service/options/ServiceOptions.h"
#include "support/TestRegistry.h"

#include <QTest>

class ServiceOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        // Only the program name is given, so every field keeps its default.
        const ParsedServiceOptions parsed = ServiceOptions::parse({ QStringLiteral("vantrel-service") });
        QVERIFY(parsed.options);
        QCOMPARE(parsed.options->address, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(parsed.options->port, quint16(8080));
        QCOMPARE(parsed.options->database.kind, DatabaseUrl::Kind::Sqlite);
        // Only the tail of the default SQLite path is compared; the folders before it are not.
        QVERIFY(parsed.options->database.path.endsWith(QLatin1String("/vantrel-service/vantrel-service.sqlite")));
        // The default body limit is 4 MiB.
        QCOMPARE(parsed.options->maxBodyBytes, 4 * 1024 * 1024);
        QCOMPARE(parsed.options->requestTimeout, std::chrono::milliseconds(30'000));
        // Unless told otherwise, the service takes its own version for the newest.
        const QString version
            = ServiceOptions::parse({ QStringLiteral("vantrel-service"), QStringLiteral("--version") })
                  .message.section(QLatin1Char(' '), 1);
        QVERIFY(!version.isEmpty());
        QCOMPARE(parsed.options->latestVersion, QVersionNumber::fromString(version));
    }

    void accepted()
    {
        // "[::1]:0" is an IPv6 address in brackets with port 0; both database and listen values
        // carry their own ports.
        const ParsedServiceOptions parsed = ServiceOptions::parse(
            { QStringLiteral("vantrel-service"), QStringLiteral("--listen"), QStringLiteral("[::1]:0"),
                QStringLiteral("--database"), QStringLiteral("postgresql://svc@db.internal:6543/vantrel"),
                QStringLiteral("--max-body-bytes"), QStringLiteral("1000"), QStringLiteral("--latest-version"),
                QStringLiteral("1.4.2"), QStringLiteral("--request-timeout"), QStringLiteral("2.5"),
                QStringLiteral("--tls-cert"), QStringLiteral("c.pem"), QStringLiteral("--tls-key"),
                QStringLiteral("k.pem"), QStringLiteral("--max-body-memory"), QStringLiteral("5000000"),
                QStringLiteral("--max-connections"), QStringLiteral("10"), QStringLiteral("--database-timeout"),
                QStringLiteral("0.5"), QStringLiteral("--database-connections"), QStringLiteral("8") });
        QVERIFY2(parsed.options, qPrintable(parsed.message));
        const ServiceOptions &options = *parsed.options;
        QCOMPARE(options.address, QHostAddress(QHostAddress::LocalHostIPv6));
        QCOMPARE(options.port, quint16(0));
        QCOMPARE(options.database.kind, DatabaseUrl::Kind::Postgres);
        QCOMPARE(options.database.user, QStringLiteral("svc"));
        QCOMPARE(options.database.host, QStringLiteral("db.internal"));
        QCOMPARE(options.database.port, 6543);
        QCOMPARE(options.database.name, QStringLiteral("vantrel"));
        QCOMPARE(options.maxBodyBytes, 1000);
        QCOMPARE(options.latestVersion, QVersionNumber(1, 4, 2));
        // Timeouts are given in seconds and may have fractions: 2.5 gives 2500 ms here, and 0.5
        // for the database gives 500 ms below.
        QCOMPARE(options.requestTimeout, std::chrono::milliseconds(2500));
        QCOMPARE(options.tlsKeyFile, QStringLiteral("k.pem"));
        QCOMPARE(options.maxBodyMemory, 5'000'000);
        QCOMPARE(options.maxConnections, 10);
        QCOMPARE(options.databaseTimeout, std::chrono::milliseconds(500));
        QCOMPARE(options.databaseConnections, 8);
    }

    // A proxy's X-Forwarded-For names the client only when the operator
    // names the proxy: nobody's by default.
    void trustedProxies()
    {
        const QHostAddress proxy(QStringLiteral("10.1.2.3"));
        const QByteArray forwarded = "198.51.100.7";
        const ParsedServiceOptions none = ServiceOptions::parse({ QStringLiteral("vantrel-service") });
        QVERIFY(none.options);
        QCOMPARE(none.options->trustedProxies.client(proxy, forwarded), proxy);

        const ParsedServiceOptions named
            = ServiceOptions::parse({ QStringLiteral("vantrel-service"), QStringLiteral("--trusted-proxy"),
                QStringLiteral("10.0.0.0/8"), QStringLiteral("--trusted-proxy"), QStringLiteral("::1, 127.0.0.1") });
        QVERIFY2(named.options, qPrintable(named.message));
        const TrustedProxies &trusted = named.options->trustedProxies;
        QCOMPARE(trusted.client(proxy, forwarded), QHostAddress(QString::fromLatin1(forwarded)));
        // A peer written as IPv4 mapped into IPv6 matches the plain IPv4 entry 127.0.0.1.
        QCOMPARE(trusted.client(QHostAddress(QStringLiteral("::ffff:127.0.0.1")), forwarded),
            QHostAddress(QString::fromLatin1(forwarded)));
        // Another peer's word is not taken.
        QCOMPARE(trusted.client(QHostAddress(QStringLiteral("192.0.2.1")), forwarded),
            QHostAddress(QStringLiteral("192.0.2.1")));
        // Only what trusted proxies appended counts: the last untrusted entry.
        QCOMPARE(
            trusted.client(proxy, "203.0.113.9, 198.51.100.7, 10.9.9.9"), QHostAddress(QStringLiteral("198.51.100.7")));
        // An entry that names no address ends what is believed.
        QCOMPARE(trusted.client(proxy, "198.51.100.7, unknown"), proxy);
        // An empty X-Forwarded-For also leaves the peer as the client.
        QCOMPARE(trusted.client(proxy, ""), proxy);
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentions");

        QTest::newRow("password in the URL")
            << QStringList { "--database", "postgresql://svc:hunter2@db/vantrel" } << "PGPASSWORD";
        QTest::newRow("no database name") << QStringList { "--database", "postgresql://svc@db:5432" } << "name";
        QTest::newRow("other scheme") << QStringList { "--database", "mysql://svc@db/vantrel" } << "sqlite:PATH";
        QTest::newRow("empty SQLite path") << QStringList { "--database", "sqlite:" } << "path";
        // --listen needs both an address and a port, and the address must be numeric; a port past
        // 65535 is refused the same way.
        QTest::newRow("listen without port") << QStringList { "--listen", "127.0.0.1" } << "ADDR:PORT";
        QTest::newRow("listen on a host name") << QStringList { "--listen", "example.com:80" } << "ADDR:PORT";
        QTest::newRow("port out of range") << QStringList { "--listen", "127.0.0.1:65536" } << "ADDR:PORT";
        // Zero is refused for each count: body bytes, connections and writes a minute.
        QTest::newRow("body limit of nothing") << QStringList { "--max-body-bytes", "0" } << "positive";
        QTest::newRow("latest version with words") << QStringList { "--latest-version", "1.2 beta" } << "version";
        QTest::newRow("timeout not a number") << QStringList { "--request-timeout", "soon" } << "seconds";
        QTest::newRow("no connections") << QStringList { "--max-connections", "0" } << "positive";
        QTest::newRow("no writes a minute") << QStringList { "--client-writes", "0" } << "positive";
        QTest::newRow("database timeout not a number") << QStringList { "--database-timeout", "soon" } << "seconds";
        // A certificate given alone is refused, and the message names the --tls-key it lacks.
        QTest::newRow("certificate without key") << QStringList { "--tls-cert", "c.pem" } << "--tls-key";
        QTest::newRow("stray argument") << QStringList { "serve" } << "serve";
        QTest::newRow("trusted proxy by name")
            << QStringList { "--trusted-proxy", "proxy.internal" } << "proxy.internal";
    }

    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentions);

        // Each row's arguments follow the program name.
        const ParsedServiceOptions parsed = ServiceOptions::parse(QStringList { "vantrel-service" } + arguments);
        QVERIFY(!parsed.options);
        // A refusal is not a help request, so the help flag stays false.
        QVERIFY(!parsed.help);
        QVERIFY2(parsed.message.contains(mentions), qPrintable(parsed.message));
        // For every row, the message never carries the password written in the first row's URL.
        QVERIFY(!parsed.message.contains(QLatin1String("hunter2")));
    }
};

VANTREL_TEST(ServiceOptionsTest)
#include "ServiceOptionsTest.moc"
