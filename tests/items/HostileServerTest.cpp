/*
 * Runs the program's API client against misbehaving servers. UpdateCheck posts one update check
 * and keeps its result; each test points the web service URL setting at a server, builds an
 * APIManager on fresh defaults, and checks both what came back and what the servers saw. Oversized
 * answers must end in a transport failure mentioning "larger than" after a bounded number of
 * bytes. A trickling answer must end exactly at the reply deadline measured on a fake scheduler,
 * and redirects must be followed only within the same scheme, host and port.
 */
#include "HostileHttpServer.h"
#include "items/APIManager.h"
#include "items/SettingsKeys.h"
#include "items/WebServiceReply.h"
#include "platform/system/HostLookup.h"
#include "platform/time/Scheduler.h"
#include "support/FakeScheduler.h"
#include "support/LoopbackHttpServer.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <optional>

using namespace std::chrono_literals;

namespace {

using Answer = HostileHttpServer::Answer;

// The update check against the server, answered or not within `wait`.
class UpdateCheck {
public:
    explicit UpdateCheck(APIManager &api)
    {
        // The form body is version=1.0; the callback keeps whatever result arrives, success or
        // error.
        api.postFormRequest(QStringLiteral("checkForUpdates.php"), { { "version", "1.0" } }, &m_context,
            [this](const APIResult &answer) { m_result = answer; });
    }

    bool answered(int waitMs)
    {
        // qWaitFor processes events while waiting, which lets the request and the servers make
        // progress.
        return QTest::qWaitFor([this] { return m_result.has_value(); }, waitMs);
    }
    const std::optional<APIResult> &result() const { return m_result; }

    // The description of a transport failure; empty for any other answer.
    QString transportFailure() const
    {
        // Only an APIError of kind Transport counts; a response or another kind of error gives an
        // empty string.
        const auto *error = m_result ? std::get_if<APIError>(&*m_result) : nullptr;
        return error && error->kind == APIError::Kind::Transport ? error->description : QString();
    }

private:
    QObject m_context;
    std::optional<APIResult> m_result;
};

} // namespace

// The program as a client of a server that does not play fair: answers stay
// bounded in size and time, and requests stay on their origin.
class HostileServerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TemporaryDefaults> m_defaults;
    QtScheduler m_scheduler;
    SystemHostLookup m_hostLookup;

    void useServiceAt(const QByteArray &origin)
    {
        Setting<QString>(Keys::webServiceURL, *m_defaults).setValue(QString::fromLatin1(origin));
    }

private slots:
    // Fresh defaults for each test, so the service URL one test writes never reaches the next.
    void init() { m_defaults = std::make_unique<TemporaryDefaults>(); }
    void cleanup() { m_defaults.reset(); }

    void answersPastTheCapFail_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("a gigabyte announced") << Answer::Gigabyte;
        QTest::newRow("until the connection closes") << Answer::UntilClosed;
        QTest::newRow("endless chunks") << Answer::EndlessChunks;
    }

    void answersPastTheCapFail()
    {
        QFETCH(Answer, answer);
        HostileHttpServer server(answer);
        useServiceAt(server.origin());
        APIManager api(*m_defaults, m_scheduler, m_hostLookup);
        UpdateCheck check(api);
        QVERIFY(check.answered(10'000));
        // The failure text doubles as the message shown when the check fails.
        QVERIFY2(check.transportFailure().contains(u"larger than"), qPrintable(check.transportFailure()));
        // Read no further than the cap and what the connection's buffers hold.
        QVERIFY2(server.bytesSent() < 32 * WebServiceReply::largestReplyBytes,
            qPrintable(QString::number(server.bytesSent())));
    }

    // Each byte comes before the idle timeout, yet the whole ends at the deadline.
    void tricklingAnswerEndsAtTheDeadline()
    {
        FakeScheduler scheduler;
        HostileHttpServer server(Answer::Trickle);
        useServiceAt(server.origin());
        APIManager api(*m_defaults, scheduler, m_hostLookup);
        UpdateCheck check(api);
        // Waiting for more than 100 trickled bytes makes sure the body is really under way before
        // the clock moves.
        QTRY_VERIFY(server.bytesSent() > 100);
        // One millisecond before the deadline the request must still be pending, even after 50 ms
        // of real time.
        scheduler.advance(WebServiceReply::deadline - 1ms);
        QVERIFY(!check.answered(50));
        // The last millisecond reaches the deadline, and the check then has to end with a "longer
        // than" failure.
        scheduler.advance(1ms);
        QVERIFY(check.answered(5'000));
        QVERIFY2(check.transportFailure().contains(u"longer than"), qPrintable(check.transportFailure()));
    }

    void redirectsStayOnTheOrigin_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameOrigin");
        QTest::newRow("307 elsewhere") << 307 << false;
        QTest::newRow("308 elsewhere") << 308 << false;
        QTest::newRow("302 elsewhere") << 302 << false;
        QTest::newRow("307 on the origin") << 307 << true;
    }

    // Elsewhere is another port of the same loopback address: another origin.
    void redirectsStayOnTheOrigin()
    {
        QFETCH(int, status);
        QFETCH(bool, sameOrigin);
        LoopbackHttpServer elsewhere;
        elsewhere.setReply(200, R"({"message":"taken"})");
        HostileHttpServer server(Answer::Redirect, status);
        // The other origin is the same loopback address on another port; on the same origin the
        // target is "/moved", which the hostile server answers with {"message":"moved"}.
        server.setLocation(
            (sameOrigin ? server.origin() : "http://127.0.0.1:" + QByteArray::number(elsewhere.port())) + "/moved");
        useServiceAt(server.origin());
        APIManager api(*m_defaults, m_scheduler, m_hostLookup);
        UpdateCheck check(api);
        QVERIFY(check.answered(10'000));

        // Whatever the status, nothing may reach the other server.
        QVERIFY(elsewhere.requests().isEmpty());
        if (sameOrigin) {
            // Followed on the origin: two requests, the second still a POST carrying the same form
            // body.
            QCOMPARE(std::get<APIResponse>(*check.result()).message, QStringLiteral("moved"));
            QCOMPARE(server.requests().size(), 2);
            QCOMPARE(server.requests().last().method, QByteArray("POST"));
            QCOMPARE(server.requests().last().body, QByteArray("version=1.0"));
        } else {
            // Not followed: a transport failure after the one request.
            QVERIFY(!check.transportFailure().isEmpty());
            QCOMPARE(server.requests().size(), 1);
        }
    }
};

VANTREL_TEST(HostileServerTest)
#include "HostileServerTest.moc"
