/*
 * Tests WebServiceReply, which runs a GET or POST through a QNetworkAccessManager, a scheduler for
 * its deadline and a HostLookup that checks the host first. outcomeOf waits for the reply's
 * finished signal and captures its status and error text, where a missing status means the request
 * failed. FakeHostLookup and FakeScheduler let the lookup and deadline tests control resolution
 * and time. The certificate tests use openssl to make an authority in initTestCase and one
 * certificate per row in the temporary directory, served by LoopbackTlsServer. Further tests cover
 * a proxy that receives the unresolved host and answers larger than a size cap.
 */
#include "items/WebServiceReply.h"
#include "platform/system/HostLookup.h"
#include "platform/time/Scheduler.h"
#include "support/FakeScheduler.h"
#include "support/LoopbackHttpServer.h"
#include "support/MappedFiles.h"
#include "support/OwnProcess.h"
#include "support/TestRegistry.h"
#include "support/UnboundedAnswerServer.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The .invalid top-level domain never resolves, so requests to this host fail unless a proxy or a
// fake lookup answers for it.
const QString unknownHost = QStringLiteral("vantrel-test.invalid");

// Finds no host: at once, from the event loop, or never.
class FakeHostLookup : public HostLookup {
public:
    explicit FakeHostLookup(bool answers)
        : m_answers(answers)
    {
    }

    // Only an answering lookup posts done(false) to the context's event loop, reporting that the
    // host does not resolve; otherwise done is dropped and never called. Ids start at 1 and grow
    // with each call, which lets the deadline test expect abort(1).
    int lookUp(const QString &, QObject *context, std::function<void(bool resolves)> done) override
    {
        if (m_answers)
            QMetaObject::invokeMethod(
                context, [done = std::move(done)] { done(false); }, Qt::QueuedConnection);
        return ++m_lastId;
    }
    // Only records the id; nothing is cancelled.
    void abort(int id) override { aborted.append(id); }

    QList<int> aborted;

private:
    const bool m_answers;
    int m_lastId = 0;
};

struct Outcome {
    // Empty when the reply finished without an HTTP status.
    std::optional<int> status;
    QString errorString;
};

Outcome outcomeOf(WebServiceReply *reply, int timeoutMs = 10'000)
{
    // The local context ends the connection when outcomeOf returns, so the lambda never writes to
    // outcome once it is gone.
    QObject context;
    std::optional<Outcome> outcome;
    QObject::connect(reply, &WebServiceReply::finished, &context, [&outcome, reply] {
        outcome = Outcome { reply->status(), reply->errorString() };
    });
    // qWaitFor spins the event loop until finished fires; on timeout the outcome has no status and
    // the error text "no outcome".
    if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, timeoutMs))
        return { std::nullopt, QStringLiteral("no outcome") };
    return *outcome;
}

// An HTTPS server on 127.0.0.1 answering every request with an empty object.
class LoopbackTlsServer : public QObject {
public:
    LoopbackTlsServer(const QSslCertificate &certificate, const QSslKey &key)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate);
        tls.setPrivateKey(key);
        m_server.setSslConfiguration(tls);
        // Listens on a free port of the loopback address; url() reads back the port chosen.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Whatever arrives is read and discarded, then a fixed 200 response with a
                // two-byte body is written and the connection closed, so every request gets the
                // same answer.
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
                    socket->disconnectFromHost();
                });
                // Each socket deletes itself once the connection has closed.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/theme").arg(m_server.serverPort())); }

private:
    QSslServer m_server;
};

} // namespace

// Requests set up TLS only for a host that resolves, and TLS still verifies
// the server's certificate.
class WebServiceReplyTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The real scheduler and system lookup, for tests that need actual timing and resolution.
    QtScheduler m_scheduler;
    SystemHostLookup m_hostLookup;

    // A certificate for `subjectAltName` and its key, made by `openssl`,
    // issued by the test's authority or by itself.
    bool makeCertificate(const QString &name, const QString &subjectAltName, bool signedByAuthority)
    {
        // A one-day P-256 certificate whose key has no passphrase (-nodes), written as name.key
        // and name.pem in the temporary directory.
        QStringList arguments { "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
            "-days", "1", "-subj", "/CN=" + name, "-addext", "subjectAltName=" + subjectAltName, "-keyout",
            m_dir.filePath(name + ".key"), "-out", m_dir.filePath(name + ".pem") };
        // -CA signs with the authority made in initTestCase, so that step must have run first;
        // without these arguments the certificate is self-signed.
        if (signedByAuthority)
            arguments << "-CA" << m_dir.filePath("authority.pem") << "-CAkey" << m_dir.filePath("authority.key");
        // Success is judged only by the exit code of openssl.
        return QProcess::execute(QStringLiteral("openssl"), arguments) == 0;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("openssl is needed to make certificates");
        // The authority must exist before any row of serverCertificateIsVerified signs with it.
        QVERIFY(makeCertificate(QStringLiteral("authority"), QStringLiteral("DNS:authority.invalid"), false));
    }

    // In a process of its own: any class run before it may have used TLS.
    void unresolvedHostLoadsNoTls()
    {
        // Outside its own process the test reruns just this function in a child process and
        // reports the child's result; only the child runs the checks below.
        if (!OwnProcess::runsHere()) {
            const OwnProcess::Outcome own = OwnProcess::runCurrentFunction(*this);
            QVERIFY2(own.passed, own.output.constData());
            return;
        }
        // libssl is not mapped beforehand, so a mapping found afterwards could only come from this
        // request.
        QVERIFY(!mapsFileWith("/libssl"));
        FakeHostLookup lookup(true);
        QNetworkAccessManager network;
        const Outcome outcome = outcomeOf(
            WebServiceReply::post({network, m_scheduler, lookup}, QNetworkRequest(QUrl("https://" + unknownHost + "/update")),
                                  "version=1.0"));

        // On failure the message shows the unexpected status, or -1, followed by the error text.
        QVERIFY2(!outcome.status, qPrintable(QString::number(outcome.status.value_or(-1)) + outcome.errorString));
        QCOMPARE(outcome.errorString, "Host " + unknownHost + " not found");
        QVERIFY(!mapsFileWith("/libssl"));
    }

    // The deadline covers the lookup too.
    void deadlineEndsThePendingLookup()
    {
        FakeScheduler scheduler;
        // This lookup never calls back, so only the deadline can end the request.
        FakeHostLookup lookup(false);
        QNetworkAccessManager network;
        WebServiceReply *reply
            = WebServiceReply::get({network, scheduler, lookup}, QNetworkRequest(QUrl("http://" + unknownHost + "/theme")));
        QObject context;
        std::optional<Outcome> outcome;
        connect(reply, &WebServiceReply::finished, &context, [&outcome, reply] {
            outcome = Outcome { reply->status(), reply->errorString() };
        });
        // Advancing the fake clock by exactly the deadline must deliver finished at once, without
        // running the event loop.
        scheduler.advance(WebServiceReply::deadline);

        QVERIFY(outcome);
        QCOMPARE(outcome->status, std::nullopt);
        QVERIFY2(outcome->errorString.contains(u"longer than"), qPrintable(outcome->errorString));
        // The single pending lookup, id 1, must be aborted when the deadline ends the reply.
        QCOMPARE(lookup.aborted, QList<int> { 1 });
    }

    // The proxy resolves the host: the request goes to it unresolved.
    void proxyGetsTheUnresolvedHost()
    {
        LoopbackHttpServer proxy;
        proxy.setReply(200, "{}");
        QNetworkAccessManager network;
        // Every request goes through the local proxy; the system lookup is passed, yet the
        // unresolvable host must not stop the request.
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port()));
        const Outcome outcome
            = outcomeOf(WebServiceReply::get({network, m_scheduler, m_hostLookup},
                                             QNetworkRequest(QUrl("http://" + unknownHost + "/theme"))));

        QCOMPARE(outcome.status, 200);
        QCOMPARE(proxy.requests().size(), 1);
        // A proxied HTTP request carries the absolute URL in its request line, so the recorded
        // path holds the scheme and host.
        QCOMPARE(proxy.requests().first().path, "http://" + unknownHost.toLatin1() + "/theme");
    }

    void serverCertificateIsVerified_data()
    {
        QTest::addColumn<QString>("subjectAltName");
        QTest::addColumn<bool>("signedByAuthority");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("issued by the trusted authority") << "IP:127.0.0.1" << true << true;
        QTest::newRow("self-signed") << "IP:127.0.0.1" << false << false;
        QTest::newRow("for another host") << "DNS:elsewhere.invalid" << true << false;
    }

    void serverCertificateIsVerified()
    {
        QFETCH(QString, subjectAltName);
        QFETCH(bool, signedByAuthority);
        QFETCH(bool, accepted);

        // The data tag with its spaces turned into dashes names the files, so each row writes its
        // own certificate and key.
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(makeCertificate(name, subjectAltName, signedByAuthority));
        const QList<QSslCertificate> certificate = QSslCertificate::fromPath(m_dir.filePath(name + ".pem"));
        QFile keyFile(m_dir.filePath(name + ".key"));
        QVERIFY(certificate.size() == 1 && keyFile.open(QIODevice::ReadOnly));
        LoopbackTlsServer server(certificate.first(), QSslKey(&keyFile, QSsl::Ec));

        // The test's authority is the only one trusted.
        QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
        trust.setCaCertificates(QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("authority.pem"))));
        // Changing the process-wide default makes the authority the only trusted one for the
        // QNetworkAccessManager created next; it stays set for the tests that follow in this
        // class.
        QSslConfiguration::setDefaultConfiguration(trust);
        QNetworkAccessManager network;
        const Outcome outcome = outcomeOf(WebServiceReply::get({network, m_scheduler, m_hostLookup}, QNetworkRequest(server.url())));

        // An accepted certificate gives a status and no error text; a refused one gives no status
        // and a non-empty error.
        QCOMPARE(outcome.status.has_value(), accepted);
        QCOMPARE(outcome.errorString.isEmpty(), accepted);
    }

    void answerPastTheCapEndsItsConnection_data()
    {
        QTest::addColumn<UnboundedAnswerServer::Framing>("framing");
        QTest::newRow("a length") << UnboundedAnswerServer::Framing::Length;
        QTest::newRow("chunks") << UnboundedAnswerServer::Framing::Chunked;
        QTest::newRow("until closed") << UnboundedAnswerServer::Framing::UntilClosed;
        QTest::newRow("compressed") << UnboundedAnswerServer::Framing::Compressed;
    }

    // Past the cap the answer is given up and its connection closed, whatever
    // its framing: nothing more of it is read.
    void answerPastTheCapEndsItsConnection()
    {
        QFETCH(UnboundedAnswerServer::Framing, framing);
        UnboundedAnswerServer server(framing);
        QNetworkAccessManager network;
        const Outcome outcome = outcomeOf(
            WebServiceReply::get({network, m_scheduler, m_hostLookup}, QNetworkRequest(server.url())), 60'000);
        QVERIFY2(!outcome.status, qPrintable(QString::number(outcome.status.value_or(-1)) + outcome.errorString));
        QVERIFY2(outcome.errorString.contains(u"larger than"), qPrintable(outcome.errorString));
        // The server must see the client close the connection, so the reply stops reading instead
        // of draining the rest of the answer.
        QVERIFY(server.waitForClientClosed(60'000));
    }
};

VANTREL_TEST(WebServiceReplyTest)
#include "WebServiceReplyTest.moc"
