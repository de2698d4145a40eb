/*
 * Drives the program's own clients against one service process, started once for the whole test
 * case with --latest-version 2.0. The clients are APIManager, CommunityDockRequest and
 * ThemeInstaller, plus raw QNetworkAccessManager requests. Each test function gets fresh
 * TemporaryDefaults whose web and theme service URLs point at that origin, so clients built from
 * those defaults talk to the service. Helpers turn callback-based requests into blocking calls
 * with a timeout. storedThemeID reads the service's SQLite file directly to learn IDs the program
 * is never told.
 */
#include "ServiceProcess.h"
#include "SubmissionForm.h"
#include "items/APIManager.h"
#include "items/SettingsKeys.h"
#include "platform/system/HostLookup.h"
#include "platform/time/Scheduler.h"
#include "platform/system/NotificationCenter.h"
#include "service/store/DatabaseUrl.h"
#include "support/CapturedOutput.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"
#include "themes/CommunityDockRequest.h"
#include "themes/ThemeInstaller.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <tuple>

namespace {

APIResult post(APIManager &api, const QString &endpoint, const FormParameters &parameters)
{
    // Blocks until the callback fills result. The local context object is the receiver and lives
    // until return. On timeout a Transport error is returned, so the caller's comparison fails
    // with an "Error: " message instead of hanging.
    std::optional<APIResult> result;
    QObject context;
    api.postFormRequest(
        endpoint, parameters, &context, [&](const APIResult &answer) { result = answer; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 10'000))
        return APIError { APIError::Kind::Transport, QStringLiteral("the test timed out") };
    return *result;
}

QString messageOf(const APIResult &result)
{
    // Errors get a prefix so a failed request can never compare equal to an expected success
    // message such as "Success".
    if (const auto *error = std::get_if<APIError>(&result))
        return QStringLiteral("Error: ") + error->description;
    return std::get<APIResponse>(result).message;
}

// A request as the program's theme download and submission send them: a
// plain GET, and a POST with only the content type set.
QByteArray fetch(
    QNetworkAccessManager &network, const QUrl &url, const QByteArray &contentType = {}, const QByteArray &body = {})
{
    QNetworkRequest request(url);
    QNetworkReply *reply = nullptr;
    // An empty content type selects a GET; any non-empty one makes a POST with only that header
    // set.
    if (contentType.isEmpty()) {
        reply = network.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        reply = network.post(request, body);
    }
    // The wait's result is ignored. On timeout, readAll returns whatever arrived, and the caller's
    // JSON parse then gives an object its checks reject.
    std::ignore = QTest::qWaitFor([reply] { return reply->isFinished(); }, 10'000);
    // deleteLater only defers deletion to the event loop, so the readAll that follows still reads
    // a live reply.
    reply->deleteLater();
    return reply->readAll();
}

} // namespace

// The program's own clients against the built service, started as its own
// process the way a test of the program's panes starts it.
class ServiceRoundTripTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<TemporaryDefaults> m_defaults;
    QtScheduler m_scheduler;
    SystemHostLookup m_hostLookup;

    // The program is not told the ID of a dock it shares; the service's
    // database knows it.
    QString storedThemeID(const QString &title)
    {
        // The inner scope destroys the QSqlDatabase handle before removeDatabase is called on its
        // connection name. The result stays empty when the file cannot be opened or no row has
        // that title.
        QString themeID;
        {
            DatabaseUrl url;
            url.path = m_service->databaseFile();
            QSqlDatabase database = url.addConnection(QStringLiteral("stored"));
            if (database.open()) {
                QSqlQuery query(database);
                query.prepare(QStringLiteral("SELECT theme_id FROM community_docks WHERE title = ?"));
                query.addBindValue(title);
                if (query.exec() && query.next())
                    themeID = query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("stored"));
        return themeID;
    }

private slots:
    void initTestCase()
    {
        // Started once here, so every row of every test function shares one service and one
        // database.
        m_service = std::make_unique<ServiceProcess>(
            QStringList { QStringLiteral("--latest-version"), QStringLiteral("2.0") });
        // The service's standard error is the failure message, so a start that fails reports why.
        QVERIFY2(m_service->isListening(), m_service->log().constData());
        QVERIFY(m_service->origin().startsWith(QLatin1String("http://127.0.0.1:")));
    }

    void init()
    {
        // init runs before each test function and cleanup after, so no setting written by one test
        // reaches the next.
        m_defaults = std::make_unique<TemporaryDefaults>();
        Setting<QString>(Keys::webServiceURL, *m_defaults).setValue(m_service->origin());
        Setting<QString>(Keys::themeServiceURL, *m_defaults).setValue(m_service->origin());
    }

    void cleanup() { m_defaults.reset(); }

    void formRequests_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<FormParameters>("parameters");
        QTest::addColumn<QString>("message");

        // Against latest version 2.0, "1.0" is older and "2.0" is equal. A non-numeric "Unknown"
        // is still expected to get UpToDate.
        QTest::newRow("update check, older")
            << "checkForUpdates.php" << FormParameters { { "version", "1.0" } } << "UpdateAvailable";
        QTest::newRow("update check, current")
            << "checkForUpdates.php" << FormParameters { { "version", "2.0" } } << "UpToDate";
        QTest::newRow("update check, no bundle version")
            << "checkForUpdates.php" << FormParameters { { "version", "Unknown" } } << "UpToDate";
        // The message holds &, +, = and a non-ASCII letter, which form encoding has to escape for
        // the service to read the fields back intact; the email is empty.
        QTest::newRow("feedback") << "sendFeedback.php"
                                  << FormParameters { { "email", "" }, { "message", "Love it & more: 1+1=2 é" } }
                                  << "Success";
        QTest::newRow("sign-up") << "appSubscribe.php" << FormParameters { { "email", "ada+news@example.com" } }
                                 << "Success";
    }

    void formRequests()
    {
        QFETCH(QString, endpoint);
        QFETCH(FormParameters, parameters);
        QFETCH(QString, message);
        // A new APIManager per row, which reads the service URL from this test's defaults.
        APIManager api(*m_defaults, m_scheduler, m_hostLookup);
        QCOMPARE(messageOf(post(api, endpoint, parameters)), message);
    }

    // The submission and the lookup byte for byte as the program sends them,
    // from a form of the test's own: the reply's "themeData" is the theme
    // that was sent.
    void submissionThenLookup()
    {
        QNetworkAccessManager network;
        const QUrl origin(m_service->origin());
        SubmissionForm submission;
        const QJsonObject reply
            = QJsonDocument::fromJson(fetch(network, origin.resolved(QUrl("/vantrel/api/submitCommunityDock.php")),
                                          submission.contentType(), submission.body()))
                  .object();
        // Lowercased, so any casing of "success" in the message passes.
        QVERIFY(reply.value(QLatin1String("message")).toString().toLower().contains(QLatin1String("success")));
        const QString themeID = reply.value(QLatin1String("themeID")).toString();

        // The lookup path is /api/ while the submission is under /vantrel/api/. The URL is built
        // by plain concatenation onto the origin.
        const QJsonObject theme
            = QJsonDocument::fromJson(fetch(network, QUrl(m_service->origin() + "/api/getThemeByID.php?id=" + themeID)))
                  .object();
        // Both sides are parsed into objects, so key order and whitespace in the stored theme do
        // not matter.
        QCOMPARE(
            theme.value(QLatin1String("themeData")).toObject(), QJsonDocument::fromJson(submission.themeData).object());

        // Not installable: kept, and the installer finds no theme in the reply.
        submission.isInstallable = "0";
        // The same form with only isInstallable changed. The reply must still be a JSON object but
        // carry no themeData object.
        const QString hiddenID
            = QJsonDocument::fromJson(fetch(network, origin.resolved(QUrl("/vantrel/api/submitCommunityDock.php")),
                                          submission.contentType(), submission.body()))
                  .object()
                  .value(QLatin1String("themeID"))
                  .toString();
        const QJsonDocument hidden = QJsonDocument::fromJson(
            fetch(network, QUrl(m_service->origin() + "/api/getThemeByID.php?id=" + hiddenID)));
        QVERIFY(hidden.isObject());
        QVERIFY(!hidden.object().value(QLatin1String("themeData")).isObject());
    }

    // The program's own submission and installer: a dock shared as
    // installable comes back onto a dock by its ID; one shared as not
    // installable installs nothing.
    void programSubmitsAndInstalls_data()
    {
        QTest::addColumn<bool>("installable");
        QTest::newRow("installable") << true;
        QTest::newRow("not installable") << false;
    }

    void programSubmitsAndInstalls()
    {
        QFETCH(bool, installable);

        // arg(bool) takes the integer overload, giving "Night Owl 1" and "Night Owl 0". The two
        // rows therefore store distinct titles in the shared database, and storedThemeID finds
        // each row's own dock.
        const QString title = QStringLiteral("Night Owl %1").arg(installable);
        // 61 is a marker set before submitting. It is overwritten with 40 before installing, so
        // reading 61 afterwards shows the installed theme carried the submitted setting back.
        m_defaults->setValue(Keys::customDockIconSize.key(), 61.0);
        QImage cover(1920, 1080, QImage::Format_ARGB32);
        cover.fill(Qt::darkGray);
        std::optional<CommunityDockRequest::Outcome> outcome;
        QObject context;
        CommunityDockRequest request(m_scheduler, m_hostLookup);
        request.submitCommunityDock(cover,
            CommunityDockForm { title, QStringLiteral("Dark, and \"quiet\".\n"), QStringLiteral("Ada"), installable },
            *m_defaults, &context, [&outcome](const auto &answer) { outcome = answer; });
        // The callback may run only from the event loop, which the QTRY macro spins while polling.
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10'000);
        QCOMPARE(outcome->message, QStringLiteral("Success"));
        QVERIFY(!outcome->error);

        const QString themeID = storedThemeID(title);
        // An ID of 12 characters is expected; an empty string here means no row had this title.
        QCOMPARE(themeID.size(), 12);
        m_defaults->setValue(Keys::customDockIconSize.key(), 40.0);

        NotificationCenter notifications;
        ThemeInstaller installer(*m_defaults, notifications, m_scheduler, m_hostLookup);
        // Collects the lines the installer prints. For a dock that is not installable, the only
        // expected line is the themeData error.
        CapturedOutput output;
        bool installed = false;
        installer.installCommunityDock(themeID, [&installed] { installed = true; });
        if (installable) {
            QTRY_VERIFY_WITH_TIMEOUT(installed, 10'000);
            QCOMPARE(m_defaults->value(Keys::customDockIconSize.key()).toDouble(), 61.0);
        } else {
            // This branch waits for the error line rather than the completion callback, then
            // checks that the icon size stayed at 40.
            QTRY_VERIFY_WITH_TIMEOUT(!output.lines().isEmpty(), 10'000);
            QCOMPARE(
                output.lines(), QStringList { "Error: themeData key not found or not a dictionary in JSON response." });
            QCOMPARE(m_defaults->value(Keys::customDockIconSize.key()).toDouble(), 40.0);
        }
    }
};

VANTREL_TEST(ServiceRoundTripTest)
#include "ServiceRoundTripTest.moc"
