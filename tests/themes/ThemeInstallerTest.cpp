/*
 * Tests how ThemeInstaller fetches and applies a community dock theme, using a loopback HTTP
 * server as the theme service. Each test points the stored theme-service origin at the server and
 * then calls themeLookupURL or installCommunityDock. It then checks the lines printed while output
 * is captured, the one request the server saw, the notification names posted, and whether the
 * stored icon size changed. init builds a fresh set of defaults, notification center and installer
 * before every test function and data row, and cleanup tears them down in the reverse order.
 */
#include "items/SettingsKeys.h"
#include "platform/system/HostLookup.h"
#include "platform/system/NotificationCenter.h"
#include "platform/time/Scheduler.h"
#include "support/CapturedOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"
#include "themes/ThemeInstaller.h"

#include <QTest>

class ThemeInstallerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TemporaryDefaults> m_defaults;
    // Created in init after the defaults and reset in cleanup before them, because the installer
    // is constructed from both.
    std::unique_ptr<NotificationCenter> m_notifications;
    QtScheduler m_scheduler;
    SystemHostLookup m_hostLookup;
    std::unique_ptr<ThemeInstaller> m_installer;
    // Names of notifications posted, in the order they were posted; filled by the connection made
    // in init.
    QStringList m_posted;

    // The origin has no path because refusedOriginSendsNothing shows that an origin with a path
    // yields no lookup URL.
    void useThemeServiceAt(quint16 port)
    {
        m_defaults->setValue(Keys::themeServiceURL.key(), QStringLiteral("http://127.0.0.1:%1").arg(port));
    }

    // Installs and waits for the reply's handling to print its lines.
    QStringList install(const QString &themeID, bool *installed = nullptr)
    {
        // Collects the lines printed while this object lives, so only this install's output is
        // returned.
        CapturedOutput output;
        bool done = false;
        m_installer->installCommunityDock(themeID, [&done] { done = true; });
        // Returns once any line shows up. If ten seconds pass first, the single line "timed out"
        // is returned, and the callers' size comparisons then fail.
        if (!QTest::qWaitFor([&output] { return !output.lines().isEmpty(); }, 10'000))
            return {QStringLiteral("timed out")};
        // done is read right after the first printed line. It is true only if the installer has
        // already called the completion callback by then.
        if (installed)
            *installed = done;
        return output.lines();
    }

private slots:
    void init()
    {
        m_defaults = std::make_unique<TemporaryDefaults>();
        m_notifications = std::make_unique<NotificationCenter>();
        m_installer = std::make_unique<ThemeInstaller>(*m_defaults, *m_notifications, m_scheduler, m_hostLookup);
        m_posted.clear();
        // The lambda appends each posted name. Its connection goes away when cleanup resets
        // m_notifications.
        connect(m_notifications.get(), &NotificationCenter::posted, this,
                [this](const QString &name) { m_posted.append(name); });
    }
    // The installer is destroyed first, while the defaults and notification center it was built
    // with still exist.
    void cleanup()
    {
        m_installer.reset();
        m_notifications.reset();
        m_defaults.reset();
    }

    // The lines column holds the expected output. An entry ending in ": " is only a prefix, and
    // the error text after it varies.
    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("notifications");

        const QString loaded = QStringLiteral("Dock settings loaded from JSON and applied to AppStorage.");
        const QString applied = QStringLiteral("Theme applied successfully from clipboard ID: 1234");
        const QStringList shown{QStringLiteral("ForceShowDock")};
        const QString notObject = QStringLiteral("Error: themeData key not found or not a dictionary in JSON response.");
        // The extracted JSON is printed compactly, with keys in sorted order. That is why iconSize
        // comes before showDockOnAllDisplays in the rows below, even though the bodies list them
        // the other way round.
        QTest::newRow("theme") << 200 << QByteArray(R"({"id": 1234, "themeData": {"iconSize": 56}})")
                               << QStringList{QStringLiteral("Extracted themeData: {\"iconSize\":56}"), loaded, applied} << shown;
        // An HTTP 500 whose body still holds a themeData object installs just like a 200.
        QTest::newRow("error status with a theme")
            << 500 << QByteArray(R"({"themeData": {"iconSize": 56}})")
            << QStringList{QStringLiteral("Extracted themeData: {\"iconSize\":56}"), loaded, applied} << shown;
        QTest::newRow("empty theme") << 200 << QByteArray(R"({"themeData": {}})")
                                     << QStringList{QStringLiteral("Extracted themeData: {}"), loaded, applied} << shown;
        // showDockOnAllDisplays false adds ForceDisableDock before ForceShowDock, while true posts
        // only ForceShowDock.
        QTest::newRow("theme on fewer displays")
            << 200 << QByteArray(R"({"themeData": {"showDockOnAllDisplays": false, "iconSize": 56}})")
            << QStringList{QStringLiteral("Extracted themeData: {\"iconSize\":56,\"showDockOnAllDisplays\":false}"), loaded, applied}
            << QStringList{QStringLiteral("ForceDisableDock"), QStringLiteral("ForceShowDock")};
        QTest::newRow("theme on as many displays")
            << 200 << QByteArray(R"({"themeData": {"showDockOnAllDisplays": true, "iconSize": 56}})")
            << QStringList{QStringLiteral("Extracted themeData: {\"iconSize\":56,\"showDockOnAllDisplays\":true}"), loaded, applied}
            << shown;
        // themeData must be a JSON object: a string containing JSON text is refused like a missing
        // key.
        QTest::newRow("themeData text") << 200 << QByteArray(R"({"themeData": "{}"})") << QStringList{notObject} << QStringList();
        QTest::newRow("no themeData") << 200 << QByteArray(R"({"message": "not found"})") << QStringList{notObject} << QStringList();
        QTest::newRow("array") << 200 << QByteArray(R"([{"themeData": {}}])")
                               << QStringList{QStringLiteral("Error: JSON response is not a dictionary.")} << QStringList();
        // Both the HTML page and the empty body fail JSON parsing, and the parser's message
        // follows the prefix.
        QTest::newRow("not found page") << 404 << QByteArray("<html>Not found</html>")
                                        << QStringList{QStringLiteral("Failed to parse JSON: ")} << QStringList();
        QTest::newRow("empty body") << 200 << QByteArray() << QStringList{QStringLiteral("Failed to parse JSON: ")}
                                    << QStringList();
    }

    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, notifications);

        LoopbackHttpServer server;
        server.setReply(status, body);
        useThemeServiceAt(server.port());
        // Set beforehand so the failing rows can show the install left it at 40.
        m_defaults->setValue(Keys::customDockIconSize.key(), 40.0);

        bool installed = false;
        const QStringList printed = install(QStringLiteral("1234"), &installed);
        QCOMPARE(printed.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            // For a prefix entry the printed line must start with the prefix and also be longer,
            // so some error text has to follow it.
            if (lines[i].endsWith(QLatin1String(": ")))
                QVERIFY2(printed[i].startsWith(lines[i]) && printed[i].size() > lines[i].size(), qPrintable(printed[i]));
            else
                QCOMPARE(printed[i], lines[i]);
        }
        // The completion callback must have run in exactly the rows that expect notifications.
        QCOMPARE(installed, !notifications.isEmpty());

        // Exactly one GET, carrying the ID as the query of the fixed lookup path, with an empty
        // body.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().method, QByteArray("GET"));
        QCOMPARE(server.requests().first().path, QByteArray("/api/getThemeByID.php?id=1234"));
        QCOMPARE(server.requests().first().body, QByteArray());

        if (installed) {
            // The notifications may arrive after the printed lines, so the comparison is retried.
            QTRY_COMPARE(m_posted, notifications);
        } else {
            // Lets any queued postings run before asserting that nothing was posted.
            QCoreApplication::processEvents();
            QVERIFY(m_posted.isEmpty());
            QCOMPARE(m_defaults->value(Keys::customDockIconSize.key()), QVariant(40.0));
        }
    }

    void themeIDs_data()
    {
        QTest::addColumn<QString>("themeID");
        QTest::addColumn<QString>("query");

        // Accepted IDs use ASCII letters, digits, dash and underscore, up to 64 characters; even
        // the empty ID is accepted and sent as "id=".
        QTest::newRow("digits") << "1234" << "id=1234";
        QTest::newRow("empty") << "" << "id=";
        QTest::newRow("letters, dash, underscore") << "aB-9_x" << "id=aB-9_x";
        QTest::newRow("64 characters") << QString(64, QLatin1Char('a')) << QStringLiteral("id=") + QString(64, QLatin1Char('a'));
        // A null query marks a refused ID, as distinct from the empty but non-null "id=" of an
        // accepted empty ID.
        QTest::newRow("65 characters") << QString(65, QLatin1Char('a')) << QString();
        QTest::newRow("blank") << "12 34" << QString();
        QTest::newRow("another parameter") << "1&id=2" << QString();
        QTest::newRow("path") << "../admin" << QString();
        QTest::newRow("fragment") << "1#x" << QString();
        QTest::newRow("line break") << "1234\n" << QString();
        QTest::newRow("accent") << "caf\u00e9" << QString();
    }

    // Only a plain ID goes out, as one query item; anything else sends nothing and prints nothing.
    void themeIDs()
    {
        QFETCH(QString, themeID);
        QFETCH(QString, query);

        LoopbackHttpServer server;
        server.setReply(200, R"({"themeData": {}})");
        useThemeServiceAt(server.port());
        const QUrl url = m_installer->themeLookupURL(themeID);
        if (query.isNull()) {
            QVERIFY(!url.isValid());
            CapturedOutput output;
            m_installer->installCommunityDock(themeID);
            QVERIFY(output.lines().isEmpty());
            return;
        }
        // Only the host is checked here; the full path and query are compared after the request
        // arrives.
        QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        // Waits for the reply to be handled so the server has recorded the request before it is
        // inspected.
        install(themeID);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path, QStringLiteral("/api/getThemeByID.php?%1").arg(query).toUtf8());
    }

    // A stored theme origin that is not acceptable sends nothing, silently.
    void refusedOriginSendsNothing()
    {
        LoopbackHttpServer server;
        // An origin with a path is refused even on the loopback address.
        m_defaults->setValue(Keys::themeServiceURL.key(), QStringLiteral("http://127.0.0.1:%1/themes").arg(server.port()));
        QVERIFY(!m_installer->themeLookupURL(QStringLiteral("1234")).isValid());
        // Plain http is refused for this named host, while the other tests use plain http to
        // 127.0.0.1.
        m_defaults->setValue(Keys::themeServiceURL.key(), QStringLiteral("http://themes.example"));
        QVERIFY(!m_installer->themeLookupURL(QStringLiteral("1234")).isValid());
        // An https origin with a port is kept whole, and the lookup path and query are appended to
        // it.
        m_defaults->setValue(Keys::themeServiceURL.key(), QStringLiteral("https://themes.example:8443"));
        QCOMPARE(m_installer->themeLookupURL(QStringLiteral("1234")).toString(),
                 QStringLiteral("https://themes.example:8443/api/getThemeByID.php?id=1234"));
    }

    // The stored origin may send the lookup nowhere else, not even to another
    // port of its own address.
    void redirectElsewhereInstallsNothing()
    {
        LoopbackHttpServer elsewhere;
        elsewhere.setReply(200, R"({"themeData": {"iconSize": 56}})");
        LoopbackHttpServer service;
        service.setReply(307, QByteArray(),
                         "Location: http://127.0.0.1:" + QByteArray::number(elsewhere.port()) + "/api/getThemeByID.php?id=1234\r\n");
        useThemeServiceAt(service.port());

        // Starts as true so the test proves the install leaves it false.
        bool installed = true;
        const QStringList lines = install(QStringLiteral("1234"), &installed);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("Failed to fetch theme: ")), qPrintable(lines.first()));
        QVERIFY(!installed);
        QVERIFY(elsewhere.requests().isEmpty());
        // Checks that the icon size key was never written.
        QVERIFY(!m_defaults->contains(Keys::customDockIconSize.key()));
    }

    void unreachableServiceChangesNothing()
    {
        // Nothing listens on this port, so the connection fails.
        useThemeServiceAt(LoopbackHttpServer::unusedPort());
        m_defaults->setValue(Keys::customDockIconSize.key(), 40.0);
        const QStringList printed = install(QStringLiteral("1234"));
        QCOMPARE(printed.size(), 1);
        // 23 is the length of "Failed to fetch theme: ", so some error text must follow it.
        QVERIFY2(printed.first().startsWith(QStringLiteral("Failed to fetch theme: ")) && printed.first().size() > 23,
                 qPrintable(printed.first()));
        QCoreApplication::processEvents();
        QVERIFY(m_posted.isEmpty());
        QCOMPARE(m_defaults->value(Keys::customDockIconSize.key()), QVariant(40.0));
    }
};

VANTREL_TEST(ThemeInstallerTest)
#include "ThemeInstallerTest.moc"
