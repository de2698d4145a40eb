#include "HttpConnection.h"
#include "LocalService.h"
#include "ServiceProcess.h"
#include "support/LiveLargeBlocks.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The service speaking HTTPS itself, with a certificate made for the test.
class ServiceTlsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<Service> m_service;
    quint16 m_port = 0;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("openssl is needed to make a certificate");
        const QString certificate = m_dir.filePath(QStringLiteral("cert.pem"));
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        QCOMPARE(QProcess::execute(QStringLiteral("openssl"),
                     { "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days", "1",
                         "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", certificate }),
            0);

        ServiceOptions options = LocalService::options(m_dir.filePath(QStringLiteral("service.sqlite")));
        options.tlsCertificateFile = certificate;
        options.tlsKeyFile = key;
        m_service = LocalService::start(options);
        QVERIFY(m_service->origin().startsWith(QLatin1String("https://127.0.0.1:")));
        m_port = LocalService::portOf(*m_service);
        QVERIFY(m_port != 0);
    }

    void servesOverTls()
    {
        HttpConnection connection(m_port, true);
        QVERIFY(connection.isConnected());
        connection.send(postRequest(
            "/vantrel/api/appSubscribe.php", "application/x-www-form-urlencoded", "email=ada%40example.com"));
        QCOMPARE(connection.read().message(), QStringLiteral("Success"));

        // The screen stands in front of TLS connections too.
        connection.send(
            "POST /vantrel/api/appSubscribe.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4194305\r\n\r\n");
        QCOMPARE(connection.read().status, 413);

        // A body far past the head's buffer arrives whole through TLS records.
        HttpConnection upload(m_port, true);
        upload.send(postRequest("/vantrel/api/checkForUpdates.php", "application/x-www-form-urlencoded",
            "version=1.0&pad=" + QByteArray(1'000'000, 'p')));
        QCOMPARE(upload.read().status, 200);
    }

    // The built service hands each connection from the thread that ran its
    // handshake to the one that answers it, with what came along.
    void builtServiceServesOverTls()
    {
        const ServiceProcess service({ "--tls-cert", m_dir.filePath(QStringLiteral("cert.pem")), "--tls-key",
            m_dir.filePath(QStringLiteral("key.pem")), "--latest-version", "2.0" });
        QVERIFY(service.origin().startsWith(QLatin1String("https://")));
        for (int i = 0; i < 8; ++i) {
            HttpConnection connection(service.port(), true);
            QVERIFY(connection.isConnected());
            connection.send(
                postRequest("/vantrel/api/checkForUpdates.php", "application/x-www-form-urlencoded", "version=1.0"));
            QCOMPARE(connection.read().message(), QStringLiteral("UpdateAvailable"));
            connection.send(getRequest("/api/getThemeByID.php?id=AbCdEf123456"));
            QCOMPARE(connection.read().status, 404);
        }
    }

    // A certificate and key that cannot serve are refused at start, saying
    // why, instead of every client hanging.
    void unusableKeyIsRefused_data()
    {
        QTest::addColumn<QStringList>("makeKey");
        QTest::addColumn<QString>("mentions");

        QTest::newRow("another certificate's key")
            << QStringList { "genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256" } << "belong";
        QTest::newRow("Ed25519") << QStringList { "genpkey", "-algorithm", "ed25519" } << "Ed25519";
    }

    void unusableKeyIsRefused()
    {
        QFETCH(QStringList, makeKey);
        QFETCH(QString, mentions);

        const QString key = m_dir.filePath(QStringLiteral("other-key.pem"));
        QCOMPARE(QProcess::execute(QStringLiteral("openssl"), makeKey + QStringList { "-out", key }), 0);
        ServiceOptions options = LocalService::options(m_dir.filePath(QStringLiteral("other.sqlite")));
        options.tlsCertificateFile = m_dir.filePath(QStringLiteral("cert.pem"));
        options.tlsKeyFile = key;
        Service service(options, [](const QByteArray &) {});
        const std::optional<QString> error = service.start();
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(mentions), qPrintable(*error));
    }

    // A certificate out of its dates is refused at start: every client would refuse it.
    void expiredCertificateIsRefused()
    {
        const QString key = m_dir.filePath(QStringLiteral("expired-key.pem"));
        const QString request = m_dir.filePath(QStringLiteral("expired.csr"));
        const QString certificate = m_dir.filePath(QStringLiteral("expired.pem"));
        QFile configuration(m_dir.filePath(QStringLiteral("ca.cnf")));
        QVERIFY(configuration.open(QIODevice::WriteOnly));
        configuration.write("[ca]\ndefault_ca = self\n[self]\ndatabase = " + m_dir.filePath("index.txt").toUtf8()
            + "\nnew_certs_dir = " + m_dir.path().toUtf8() + "\nserial = " + m_dir.filePath("serial").toUtf8()
            + "\ndefault_md = sha256\npolicy = any\n[any]\ncommonName = supplied\n");
        configuration.close();
        QFile(m_dir.filePath(QStringLiteral("index.txt"))).open(QIODevice::WriteOnly);
        QFile serial(m_dir.filePath(QStringLiteral("serial")));
        QVERIFY(serial.open(QIODevice::WriteOnly));
        serial.write("01\n");
        serial.close();
        QCOMPARE(QProcess::execute(QStringLiteral("openssl"),
                     { "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
                         "/CN=127.0.0.1", "-keyout", key, "-out", request }),
            0);
        QCOMPARE(
            QProcess::execute(QStringLiteral("openssl"),
                { "ca", "-batch", "-notext", "-config", configuration.fileName(), "-selfsign", "-keyfile", key, "-in",
                    request, "-startdate", "20200101000000Z", "-enddate", "20200102000000Z", "-out", certificate }),
            0);

        ServiceOptions options = LocalService::options(m_dir.filePath(QStringLiteral("expired.sqlite")));
        options.tlsCertificateFile = certificate;
        options.tlsKeyFile = key;
        Service service(options, [](const QByteArray &) {});
        const std::optional<QString> error = service.start();
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(QLatin1String("expired on 2020-01-02")), qPrintable(*error));
    }

    // Handshakes that never finish are bounded per client and in time: past
    // a client's share its next connection is closed at once, and one in
    // progress is dropped within the time a head may take, though requests
    // may take far longer; another client is served beside them.
    void unfinishedHandshakesAreBounded()
    {
        ServiceOptions options = LocalService::options(m_dir.filePath(QStringLiteral("patient.sqlite")));
        options.tlsCertificateFile = m_dir.filePath(QStringLiteral("cert.pem"));
        options.tlsKeyFile = m_dir.filePath(QStringLiteral("key.pem"));
        options.requestTimeout = std::chrono::minutes(10);
        const std::unique_ptr<Service> patient = LocalService::start(options);
        const quint16 port = LocalService::portOf(*patient);
        QVERIFY(port != 0);

        // Connected, and never a byte of a handshake.
        const QHostAddress attacker(QStringLiteral("127.0.0.2"));
        std::vector<std::unique_ptr<HttpConnection>> silent;
        for (int i = 0; i < 12; ++i)
            silent.push_back(std::make_unique<HttpConnection>(port, false, attacker));
        QVERIFY(silent.back()->waitForClosed(30'000));
        QVERIFY(silent.front()->isConnected());

        HttpConnection honest(port, true);
        QVERIFY(honest.isConnected());
        honest.send(getRequest("/api/getThemeByID.php?id=AbCdEf123456"));
        QCOMPARE(honest.read().status, 404);

        // 10 s, the time a head may take.
        QVERIFY(silent.front()->waitForClosed(30'000));
    }

    // One client starts handshakes at a bounded rate: past its share its
    // connections are closed at once, while another client's are served,
    // and once its allowance has grown again it is served again.
    void handshakesOfOneClientAreRateLimited()
    {
        ServiceOptions options = LocalService::options(m_dir.filePath(QStringLiteral("rate.sqlite")));
        options.tlsCertificateFile = m_dir.filePath(QStringLiteral("cert.pem"));
        options.tlsKeyFile = m_dir.filePath(QStringLiteral("key.pem"));
        std::chrono::steady_clock::time_point now;
        Service service(
            options, [](const QByteArray &) {}, [&now] { return now; });
        QVERIFY(!service.start());
        const quint16 port = LocalService::portOf(service);
        const QHostAddress attacker(QStringLiteral("127.0.0.2"));

        for (int i = 0; i < 20; ++i)
            QVERIFY2(HttpConnection(port, true, attacker).isConnected(), qPrintable(QString::number(i)));
        HttpConnection refused(port, true, attacker);
        QVERIFY(!refused.isConnected());
        QVERIFY(HttpConnection(port, true, QHostAddress(QStringLiteral("127.0.0.3"))).isConnected());

        now += std::chrono::milliseconds(100);
        HttpConnection later(port, true, attacker);
        QVERIFY(later.isConnected());
        later.send(getRequest("/api/getThemeByID.php?id=AbCdEf123456"));
        QCOMPARE(later.read().status, 404);
    }

    void idleConnectionsHoldNoBuffers_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("HTTPS") << true;
        QTest::newRow("HTTP") << false;
    }

    // A connection between requests holds no buffer: what it read and wrote
    // lets go of its memory once the answer is out, over TLS as without.
    // The clients are processes of their own, so that every block kept here
    // is the service's.
    void idleConnectionsHoldNoBuffers()
    {
        QFETCH(bool, tls);
        if (!LiveLargeBlocks::available())
            QSKIP("Needs the address sanitizer's allocator.");
        ServiceOptions options = LocalService::options(m_dir.filePath(QStringLiteral("idle.sqlite")));
        if (tls) {
            options.tlsCertificateFile = m_dir.filePath(QStringLiteral("cert.pem"));
            options.tlsKeyFile = m_dir.filePath(QStringLiteral("key.pem"));
        }
        const std::unique_ptr<Service> service = LocalService::start(options);
        const quint16 port = LocalService::portOf(*service);
        QVERIFY(port != 0);
        // What the first connection makes once, such as the TLS context, is no connection's.
        HttpConnection first(port, tls);
        first.send(getRequest("/api/getThemeByID.php?id=x"));
        QCOMPARE(first.read().status, 404);

        // Sends a request, prints the answer's status, and holds the
        // connection until its standard input closes.
        const QString client = QStringLiteral(
            "import socket, ssl, sys\n"
            "s = socket.create_connection((\"127.0.0.1\", int(sys.argv[1])))\n"
            "if sys.argv[2] == \"tls\":\n"
            "    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)\n"
            "    context.check_hostname = False\n"
            "    context.verify_mode = ssl.CERT_NONE\n"
            "    s = context.wrap_socket(s)\n"
            "s.sendall(b\"GET /api/getThemeByID.php?id=x HTTP/1.1\\r\\nHost: 127.0.0.1\\r\\n\\r\\n\")\n"
            "answer = b\"\"\n"
            "while b\"}\" not in answer:\n"
            "    answer += s.recv(4096)\n"
            "print(answer.split(b\" \")[1].decode(), flush=True)\n"
            "sys.stdin.read()\n");
        const LiveLargeBlocks kept(8 * 1024);
        std::vector<std::unique_ptr<QProcess>> idle;
        for (int i = 0; i < 8; ++i) {
            idle.push_back(std::make_unique<QProcess>());
            idle.back()->start(QStringLiteral("python3"),
                { QStringLiteral("-c"), client, QString::number(port),
                    tls ? QStringLiteral("tls") : QString("plain") });
            QTRY_VERIFY_WITH_TIMEOUT(idle.back()->canReadLine(), 60'000);
            QCOMPARE(idle.back()->readLine().trimmed(), QByteArray("404"));
        }
        QCOMPARE(kept.sizes(), QList<std::size_t>());
        for (const auto &process : idle) {
            process->closeWriteChannel();
            QVERIFY(process->waitForFinished(60'000));
        }
    }

    void plainRequestGetsNoAnswer()
    {
        HttpConnection connection(m_port);
        connection.send(getRequest("/api/getThemeByID.php?id=AbCdEf123456"));
        QCOMPARE(connection.read(3000).status, 0);
    }
};

VANTREL_TEST(ServiceTlsTest)
#include "ServiceTlsTest.moc"
