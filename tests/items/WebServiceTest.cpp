/*
 * Tests how WebService turns configured text into an accepted origin and builds form endpoints
 * from the settings. The table pairs each input with the normalized origin expected, or an empty
 * string where the text is refused: https is allowed for any host, plain http only on loopback
 * names, and user info, a path, a query or a fragment is refused. formEndpointFollowsTheSetting
 * writes the URL setting into a TemporaryDefaults store between calls.
 */
#include "items/WebService.h"
#include "items/SettingsKeys.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>

class WebServiceTest : public QObject {
    Q_OBJECT
private slots:
    void acceptedOrigin_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("origin");

        // A null QString stands for refusal, since an empty optional is compared as an empty
        // string.
        const QString refused;
        QTest::newRow("https") << "https://api.vantrel.app" << "https://api.vantrel.app";
        // A lone trailing slash counts as no path and is dropped, while the port is kept.
        QTest::newRow("https with port and slash") << "https://example.org:8443/" << "https://example.org:8443";
        QTest::newRow("scheme and host case") << "HTTPS://Example.ORG" << "https://example.org";
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080";
        QTest::newRow("http on localhost") << "http://localhost:9" << "http://localhost:9";
        QTest::newRow("http on ::1") << "http://[::1]:80" << "http://[::1]:80";
        QTest::newRow("http elsewhere") << "http://example.org" << refused;
        // A private-network address is not loopback, so plain http to it is refused.
        QTest::newRow("http on a private address") << "http://192.168.1.2" << refused;
        QTest::newRow("user") << "https://me@example.org" << refused;
        QTest::newRow("user and password") << "https://me:pw@example.org" << refused;
        QTest::newRow("path") << "https://example.org/api" << refused;
        QTest::newRow("query") << "https://example.org?x=1" << refused;
        QTest::newRow("fragment") << "https://example.org#top" << refused;
        QTest::newRow("file") << "file:///etc/passwd" << refused;
        QTest::newRow("no host") << "https://" << refused;
        QTest::newRow("not an address") << "api vantrel app" << refused;
        QTest::newRow("empty") << "" << refused;
    }

    void acceptedOrigin()
    {
        QFETCH(QString, text);
        QFETCH(QString, origin);
        const std::optional<QUrl> accepted = WebService::acceptedOrigin(text);
        // An empty optional maps to an empty string, matching the refused rows.
        QCOMPARE(accepted ? accepted->toString() : QString(), origin);
    }

    // Read at each request: a change is seen by the next one, a refused value gives no address.
    void formEndpointFollowsTheSetting()
    {
        TemporaryDefaults defaults;
        // With nothing stored, the endpoint is the default origin followed by the fixed
        // /vantrel/api/ path and the form name.
        QCOMPARE(WebService::formEndpoint(QStringLiteral("sendFeedback.php"), defaults).toString(),
                 QStringLiteral("https://api.vantrel.app/vantrel/api/sendFeedback.php"));
        Setting<QString>(Keys::webServiceURL, defaults).setValue(QStringLiteral("http://127.0.0.1:4000"));
        QCOMPARE(WebService::formEndpoint(QStringLiteral("appSubscribe.php"), defaults).toString(),
                 QStringLiteral("http://127.0.0.1:4000/vantrel/api/appSubscribe.php"));
        Setting<QString>(Keys::webServiceURL, defaults).setValue(QStringLiteral("http://attacker.example"));
        // A refused origin gives an invalid QUrl rather than falling back to the default.
        QVERIFY(!WebService::formEndpoint(QStringLiteral("appSubscribe.php"), defaults).isValid());
        // The theme key still yields an origin while the refused value sits under the other key.
        QVERIFY(WebService::origin(Keys::themeServiceURL, defaults).has_value());
    }
};

VANTREL_TEST(WebServiceTest)
#include "WebServiceTest.moc"
