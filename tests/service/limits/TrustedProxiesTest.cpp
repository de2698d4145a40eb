#include "service/limits/TrustedProxies.h"
#include "support/TestRegistry.h"

#include <QTest>

// Behind a trusted proxy, the client is the address its X-Forwarded-For
// names last, however the proxy writes it; an entry it cannot read leaves
// the request with the proxy's own key.
class TrustedProxiesTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheClientOfEachEntry_data()
    {
        QTest::addColumn<QByteArray>("forwardedFor");
        QTest::addColumn<QString>("client");

        const QString proxy = QStringLiteral("10.1.2.3");
        QTest::newRow("IPv4") << QByteArray("198.51.100.7") << "198.51.100.7";
        QTest::newRow("IPv4 and port") << QByteArray("10.2.2.2:1234") << "10.2.2.2";
        QTest::newRow("IPv6") << QByteArray("2001:db8::1") << "2001:db8::1";
        QTest::newRow("IPv6 in brackets") << QByteArray("[2001:db8::1]") << "2001:db8::1";
        QTest::newRow("IPv6 in brackets and port") << QByteArray("[2001:db8::1]:80") << "2001:db8::1";
        QTest::newRow("ports past a trusted proxy's entry")
            << QByteArray("192.0.2.9:40000, 10.7.7.7:443") << "192.0.2.9";
        // Ports must be digits, at most five of them, and present when a colon follows a bracket;
        // otherwise the whole entry is unreadable.
        QTest::newRow("port of no number") << QByteArray("10.2.2.2:http") << proxy;
        QTest::newRow("port too long") << QByteArray("10.2.2.2:123456") << proxy;
        QTest::newRow("empty port") << QByteArray("[2001:db8::1]:") << proxy;
        QTest::newRow("bracket left open") << QByteArray("[2001:db8::1:80") << proxy;
        QTest::newRow("name and port") << QByteArray("client.example:80") << proxy;
        QTest::newRow("IPv6 with one colon") << QByteArray("fe80:1") << proxy;
    }

    void readsTheClientOfEachEntry()
    {
        QFETCH(QByteArray, forwardedFor);
        QFETCH(QString, client);
        QString error;
        const std::optional<TrustedProxies> trusted = TrustedProxies::parse({ QStringLiteral("10.0.0.0/8") }, &error);
        QVERIFY2(trusted, qPrintable(error));
        QCOMPARE(trusted->client(QHostAddress(QStringLiteral("10.1.2.3")), forwardedFor), QHostAddress(client));
    }
};

VANTREL_TEST(TrustedProxiesTest)
#include "TrustedProxiesTest.moc"
