/*
 * Runs the shared endpoint checks against a service whose database is an SQLite file in this
 * object's temporary folder, and adds tests that need that file directly. Two helpers support
 * them: file() turns a name into a DatabaseUrl, and submittedThemeID() posts a full submission to
 * the running service to get a stored ID. The tests then restart the service on the same file,
 * change rows through their own store or a raw connection, or start a second service with a log
 * sink, and compare the answers.
 */
#include "EndpointChecks.h"
#include "LocalService.h"
#include "SubmissionForm.h"
#include "service/store/ServiceSchema.h"
#include "service/store/ServiceStore.h"
#include "support/TestRegistry.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Passed to each ServiceStore these tests build themselves.
constexpr auto storeTimeout = std::chrono::milliseconds(2000);

} // namespace

// The endpoints on the default database, an SQLite file, and what only a
// file of one's own shows: a restart, the schema's version, the log.
class SqliteServiceTest : public EndpointChecks {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Only the path is set; every other field keeps DatabaseUrl's defaults.
    DatabaseUrl file(const QString &name)
    {
        DatabaseUrl url;
        url.path = m_dir.filePath(name);
        return url;
    }

    std::optional<DatabaseUrl> database() override { return file(QStringLiteral("data/service.sqlite")); }

    // A missing or non-string themeID in the answer comes back as an empty array, which callers
    // check for.
    QByteArray submittedThemeID()
    {
        const SubmissionForm submission;
        const HttpAnswer answer = exchange(
            port(), postRequest("/vantrel/api/submitCommunityDock.php", submission.contentType(), submission.body()));
        return answer.json().value(QLatin1String("themeID")).toString().toLatin1();
    }

private slots:
    void restartStillServes()
    {
        const QByteArray themeID = submittedThemeID();
        QVERIFY(!themeID.isEmpty());
        // The first service is destroyed before the second starts on the same database, so the
        // theme must be read back from the file alone.
        m_service.reset();

        m_service = startService(*m_database);
        const HttpAnswer theme = exchange(port(), getRequest("/api/getThemeByID.php?id=" + themeID));
        QCOMPARE(theme.status, 200);
        QVERIFY(theme.json().value(QLatin1String("themeData")).isObject());
    }

    void newerSchemaIsRefused()
    {
        const DatabaseUrl url = file(QStringLiteral("newer.sqlite"));
        {
            // Opening creates the schema; open() returns an error text only on failure, so an
            // empty result is success, and the added subscriber leaves a row in the file.
            ServiceStore store(url, storeTimeout);
            QVERIFY(!store.open());
            QVERIFY(store.addSubscriber(QStringLiteral("ada@example.com")));
        }
        {
            // The handle lives only in this block because removeDatabase below needs every handle
            // to the named connection to be gone first.
            QSqlDatabase database = url.addConnection(QStringLiteral("newer"));
            QVERIFY(database.open());
            // Sets the stored version to one past what this build knows, e.g. 5 when
            // latestVersion() is 4.
            QVERIFY(QSqlQuery(database).exec(
                QStringLiteral("UPDATE schema_version SET version = %1").arg(ServiceSchema::latestVersion() + 1)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));

        ServiceStore store(url, storeTimeout);
        const std::optional<QString> error = store.open();
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(QLatin1String("newer")), qPrintable(*error));
    }

    // A taken ID is drawn again instead of failing or overwriting.
    void takenThemeIdIsDrawnAgain()
    {
        // Each ID draw takes the next entry: the first dock gets AAAAAAAAAAAA, the second draws it
        // again, finds it taken and draws BBBBBBBBBBBB.
        QStringList draws { QStringLiteral("AAAAAAAAAAAA"), QStringLiteral("AAAAAAAAAAAA"),
            QStringLiteral("BBBBBBBBBBBB") };
        ServiceStore store(*m_database, storeTimeout, [&] { return draws.takeFirst(); });
        QVERIFY(!store.open());
        CommunityDock dock;
        dock.installable = true;
        dock.themeData = R"({"CustomDockIconSize":48})";
        dock.cover = coverJpeg(8, 8);
        QCOMPARE(store.addCommunityDock(dock), QStringLiteral("AAAAAAAAAAAA"));
        dock.themeData = R"({"CustomDockIconSize":64})";
        QCOMPARE(store.addCommunityDock(dock), QStringLiteral("BBBBBBBBBBBB"));
        // The first dock still has icon size 48, so the second insert did not overwrite it.
        QCOMPARE(store.installableTheme(QStringLiteral("AAAAAAAAAAAA")).themeData,
            QByteArray(R"({"CustomDockIconSize":48})"));
    }

    // A stored theme that no longer reads as an object would reset the
    // user's dock: it is refused, not served empty.
    void unreadableStoredThemeIsNotServed()
    {
        const QByteArray themeID = submittedThemeID();
        QSqlQuery query(inspect());
        // Every stored row is changed, so the theme just submitted now holds text that is not
        // JSON.
        QVERIFY(query.exec(QStringLiteral("UPDATE community_docks SET theme_data = 'oops'")));
        const HttpAnswer theme = exchange(port(), getRequest("/api/getThemeByID.php?id=" + themeID));
        QCOMPARE(theme.status, 500);
        QVERIFY(!theme.json().contains(QLatin1String("themeData")));
    }

    void logHasOneLinePerRequestAndNoContent()
    {
        QList<QByteArray> lines;
        // A second service on the same database, with its own port and a sink that collects each
        // log line.
        const std::unique_ptr<Service> logged
            = startService(*m_database, [&](const QByteArray &line) { lines << line; });
        const quint16 loggedPort = LocalService::portOf(*logged);

        exchange(loggedPort,
            postRequest("/vantrel/api/sendFeedback.php", "application/x-www-form-urlencoded",
                "email=ada%40example.com&message=SECRET-TEXT"));
        const SubmissionForm submission;
        const QByteArray themeID = exchange(loggedPort,
            postRequest("/vantrel/api/submitCommunityDock.php", submission.contentType(), submission.body()))
                                       .json()
                                       .value(QLatin1String("themeID"))
                                       .toString()
                                       .toLatin1();
        exchange(loggedPort, getRequest("/api/getThemeByID.php?id=" + themeID));
        // This length is far above the body limit, so it is answered 413 before any body is read.
        exchange(loggedPort,
            "GET /api/getThemeByID.php?id=x HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 99999999999\r\n\r\n");
        // Targets of refused requests can carry an address anywhere.
        const QByteArray chunked = " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
        // A chunked GET gets 411, and the logged path must lose the parameter, user, host and
        // fragment parts carried by these targets.
        exchange(loggedPort, "GET /vantrel/api/sendFeedback.php;email=ada@example.com" + chunked);
        exchange(loggedPort, "GET http://ada:pw@127.0.0.1/api/getThemeByID.php#ada" + chunked);
        exchange(loggedPort, "GET //ada@example.com/api/getThemeByID.php" + chunked);
        // So can the path of an address the service does not have.
        exchange(loggedPort, getRequest("/ada@example.com"));
        exchange(loggedPort, getRequest("/vantrel/api/sendFeedback.php/ada%40example.com"));

        // Nine exchanges give exactly nine lines, in the order sent.
        QCOMPARE(lines.size(), 9);
        QVERIFY(lines[0].contains(" POST /vantrel/api/sendFeedback.php 200 "));
        QVERIFY(lines[1].contains(" POST /vantrel/api/submitCommunityDock.php 200 "));
        QVERIFY(lines[2].contains(" GET /api/getThemeByID.php 200 "));
        QVERIFY(lines[3].contains(" GET /api/getThemeByID.php 413 "));
        QVERIFY(lines[4].contains(" GET /vantrel/api/sendFeedback.php 411 "));
        QVERIFY(lines[5].contains(" GET /api/getThemeByID.php 411 "));
        QVERIFY(lines[6].contains(" GET /api/getThemeByID.php 411 "));
        QVERIFY(lines[7].contains(" GET - 404 "));
        QVERIFY(lines[8].contains(" GET - 404 "));
        for (const QByteArray &line : lines) {
            // Each line is a single line ending in its duration, and holds none of the email,
            // message, theme data, title word or theme ID sent above.
            QVERIFY(line.endsWith("ms\n"));
            QCOMPARE(line.count('\n'), 1);
            for (const QByteArray &secret :
                { QByteArray("ada"), QByteArray("SECRET"), QByteArray("CustomDock"), QByteArray("Night"), themeID })
                QVERIFY2(!line.contains(secret), line.constData());
        }
    }
};

VANTREL_TEST(SqliteServiceTest)
#include "SqliteServiceTest.moc"
