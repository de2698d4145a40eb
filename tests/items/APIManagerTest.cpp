/*
 * Tests APIManager's form posts against a loopback HTTP server that records each request and
 * answers with a chosen status and body. Each test function gets fresh temporary defaults through
 * init and cleanup, points the web service URL at the server's port, builds an APIManager over
 * those defaults with the scheduler and host lookup fields, and posts. The post helper turns the
 * asynchronous callback into a return value. The checks cover the encoded form body, how replies
 * map to a response or an error kind, refused connections and origins, bad endpoints, and
 * callbacks whose context object is gone.
 */
#include "items/APIManager.h"
#include "items/SettingsKeys.h"
#include "platform/system/HostLookup.h"
#include "platform/time/Scheduler.h"
#include "support/LoopbackHttpServer.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QUrlQuery>

#include <optional>

namespace {

// Posts and waits for the answer.
APIResult post(APIManager &api, const QString &endpoint, const FormParameters &parameters)
{
    // The callback fills this, and the wait below polls it while the event loop runs, for up to
    // ten seconds.
    std::optional<APIResult> result;
    // A local receiver for the callback that lives through the whole wait, since
    // noAnswerAfterContextIsGone shows that a callback is dropped once its context is destroyed.
    QObject context;
    api.postFormRequest(endpoint, parameters, &context, [&](const APIResult &answer) { result = answer; });
    // On a timeout a Transport error is returned, so a test that expects a response fails on its
    // own check instead of hanging.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 10'000))
        return APIError{APIError::Kind::Transport, QStringLiteral("the test timed out")};
    return *result;
}

// Points the program's web service at a loopback port.
void useServiceAt(UserDefaults &defaults, quint16 port)
{
    // Only the scheme, host and port are set here; formBody shows that requests then go to
    // /vantrel/api/ followed by the endpoint name.
    Setting<QString>(Keys::webServiceURL, defaults)
        .setValue(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

} // namespace

class APIManagerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TemporaryDefaults> m_defaults;
    // The scheduler and host lookup outlive every APIManager built inside a test function.
    QtScheduler m_scheduler;
    SystemHostLookup m_hostLookup;

private slots:
    // Each test function starts from empty temporary defaults, so a URL set by one test does not
    // reach the next.
    void init() { m_defaults = std::make_unique<TemporaryDefaults>(); }
    void cleanup() { m_defaults.reset(); }

    void formBody_data()
    {
        QTest::addColumn<FormParameters>("parameters");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("empty") << FormParameters() << QByteArray();
        // For example, the blank becomes %20 and not +, and é is sent as its two UTF-8 bytes, C3
        // and A9.
        QTest::newRow("blank and accent")
            << FormParameters{{"email", "a b"}, {"message", "é"}} << QByteArray("email=a%20b&message=%C3%A9");
        // The characters &, = and + are escaped inside keys as well as values, so the body's own
        // separators keep their meaning.
        QTest::newRow("separators inside values")
            << FormParameters{{"message", "a&b=c+d"}, {"x&y", "1"}} << QByteArray("message=a%26b%3Dc%2Bd&x%26y=1");
        // Only letters, digits and -._~ pass unchanged; /, ?, #, %, double quote and single quote
        // are all percent-encoded.
        QTest::newRow("unreserved kept, the rest encoded")
            << FormParameters{{"v", "Az09-._~/?#%\"'"}} << QByteArray("v=Az09-._~%2F%3F%23%25%22%27");
    }

    void formBody()
    {
        QFETCH(FormParameters, parameters);
        QFETCH(QByteArray, body);

        LoopbackHttpServer server;
        server.setReply(200, R"({"message":"ok"})");
        useServiceAt(*m_defaults, server.port());
        APIManager api(*m_defaults, m_scheduler, m_hostLookup);
        QVERIFY(std::holds_alternative<APIResponse>(post(api, QStringLiteral("sendFeedback.php"), parameters)));
        QCOMPARE(server.requests().size(), 1);
        const LoopbackHttpServer::Request &request = server.requests().constFirst();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/vantrel/api/sendFeedback.php"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, body);

        // What a form decoder at the server reads back.
        QUrlQuery decoded{QString::fromLatin1(request.body)};
        // The round trip: decoding the recorded body with QUrlQuery must give back every original
        // value, as a decoder on the server would.
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            QCOMPARE(decoded.queryItemValue(it.key(), QUrl::FullyDecoded), it.value());
    }

    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("error");

        // The value -1 marks rows that expect an APIResponse; other rows hold an APIError::Kind
        // cast to int, because the data column is an int.
        const int none = -1;
        QTest::newRow("message") << 200 << QByteArray(R"({"message":"ok","version":2})") << "ok" << none;
        // Only status 200 is accepted: a 201 with a valid body still gives BadServerResponse.
        QTest::newRow("created is not accepted")
            << 201 << QByteArray(R"({"message":"ok"})") << "" << int(APIError::Kind::BadServerResponse);
        QTest::newRow("server error") << 500 << QByteArray("oops") << "" << int(APIError::Kind::BadServerResponse);
        // Decoding errors cover every 200 reply without a text message in a top-level object: a
        // missing message, a number, an object wrapped in an array, a body that is not JSON, and
        // an empty body.
        QTest::newRow("empty object") << 200 << QByteArray("{}") << "" << int(APIError::Kind::Decoding);
        QTest::newRow("message not text") << 200 << QByteArray(R"({"message":3})") << "" << int(APIError::Kind::Decoding);
        QTest::newRow("array") << 200 << QByteArray(R"([{"message":"ok"}])") << "" << int(APIError::Kind::Decoding);
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "" << int(APIError::Kind::Decoding);
        QTest::newRow("empty body") << 200 << QByteArray() << "" << int(APIError::Kind::Decoding);
    }

    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(int, error);

        LoopbackHttpServer server;
        server.setReply(status, body);
        useServiceAt(*m_defaults, server.port());
        APIManager api(*m_defaults, m_scheduler, m_hostLookup);
        const APIResult result = post(api, QStringLiteral("checkForUpdates.php"), {{"version", "1.0"}});
        if (error < 0) {
            QCOMPARE(std::get<APIResponse>(result).message, message);
        } else {
            QVERIFY(std::holds_alternative<APIError>(result));
            QCOMPARE(int(std::get<APIError>(result).kind), error);
            // Every error kind checked here must also carry a non-empty description.
            QVERIFY(!std::get<APIError>(result).description.isEmpty());
        }
    }

    void refusedConnection()
    {
        // Asks for a loopback port with no listener, so the connection is refused; the check below
        // treats 0 as no port found.
        const quint16 closedPort = LoopbackHttpServer::unusedPort();
        QVERIFY(closedPort != 0);
        useServiceAt(*m_defaults, closedPort);
        APIManager api(*m_defaults, m_scheduler, m_hostLookup);
        const APIResult result = post(api, QStringLiteral("appSubscribe.php"), {{"email", "a@b.c"}});
        QVERIFY(std::holds_alternative<APIError>(result));
        QCOMPARE(std::get<APIError>(result).kind, APIError::Kind::Transport);
    }

    void badEndpointAnswersLater()
    {
        // The port does not matter, because the blank in the endpoint name makes the URL bad
        // before any connection is tried.
        useServiceAt(*m_defaults, 1);
        APIManager api(*m_defaults, m_scheduler, m_hostLookup);
        QObject context;
        std::optional<APIResult> result;
        api.postFormRequest(QStringLiteral("send feedback.php"), {}, &context, [&](const APIResult &answer) { result = answer; });
        // The BadUrl answer never arrives inside postFormRequest itself; it comes only once the
        // event loop runs.
        QVERIFY(!result);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(std::get<APIError>(*result).kind, APIError::Kind::BadUrl);
    }

    void noAnswerAfterContextIsGone()
    {
        LoopbackHttpServer server;
        server.setReply(200, R"({"message":"ok"})");
        useServiceAt(*m_defaults, server.port());
        APIManager api(*m_defaults, m_scheduler, m_hostLookup);
        bool answered = false;
        auto context = std::make_unique<QObject>();
        api.postFormRequest(QStringLiteral("sendFeedback.php"), {}, context.get(), [&](const APIResult &) { answered = true; });
        // The context is destroyed before the reply can arrive, so its callback must be dropped
        // and answered must stay false.
        context.reset();
        // Waits until the server has seen the first request, so the second request is sent after
        // it.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 10'000);
        // A later request's answer comes after the one for the context gone.
        QObject laterContext;
        bool laterAnswered = false;
        api.postFormRequest(
            QStringLiteral("sendFeedback.php"), {}, &laterContext, [&](const APIResult &) { laterAnswered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(laterAnswered, 10'000);
        // The first reply has already been handled by this point, so a false value shows that its
        // callback was dropped, and not just late.
        QVERIFY(!answered);
    }

    // A refused origin sends nothing: the caller gets its bad-URL answer.
    void refusedOriginSendsNothing()
    {
        LoopbackHttpServer server;
        // Unlike useServiceAt, this base URL carries a path after the port; that path alone makes
        // the origin refused, because the host and port belong to the live server.
        Setting<QString>(Keys::webServiceURL, *m_defaults)
            .setValue(QStringLiteral("http://127.0.0.1:%1/elsewhere").arg(server.port()));
        APIManager api(*m_defaults, m_scheduler, m_hostLookup);
        const APIResult result = post(api, QStringLiteral("sendFeedback.php"), {});
        QCOMPARE(std::get<APIError>(result).kind, APIError::Kind::BadUrl);
        QVERIFY(server.requests().isEmpty());
    }
};

VANTREL_TEST(APIManagerTest)
#include "APIManagerTest.moc"
