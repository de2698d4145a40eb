/*
 * Exercises SingleInstance over a local socket whose name is a path in a temporary folder. The
 * first claim listens there and returns true. A later claim on the same name returns false and
 * hands its URL across, and the first instance emits urlReceived. The remaining tests cover
 * messages that must not be delivered, a plain file at the socket path, a silent connection, and
 * names taken from DISPLAY.
 */
#include "platform/SingleInstance.h"
#include "platform/Platform.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void aSecondStartHandsItsUrlToTheFirst()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        SingleInstance first(name);
        QVERIFY(first.claim(QUrl(QStringLiteral("Vantrel://App"))));
        QSignalSpy received(&first, &SingleInstance::urlReceived);

        SingleInstance second(name);
        QVERIFY(!second.claim(QUrl(QStringLiteral("Vantrel://App"))));
        // The URL crosses the socket asynchronously, so the spy waits for it on the event loop.
        QVERIFY(received.wait(2000));
        QCOMPARE(received.first().first().toUrl(), QUrl(QStringLiteral("vantrel://App")));
    }

    void foreignOrOversizedMessagesAreDropped()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        SingleInstance first(name);
        QVERIFY(first.claim(QUrl(QStringLiteral("Vantrel://App"))));
        QSignalSpy received(&first, &SingleInstance::urlReceived);

        // One message carries a file URL. The other puts a valid program URL after a 10000-byte
        // line. Neither may be delivered.
        for (const QByteArray &message : {QByteArray("file:///etc/passwd\n"),
                                          QByteArray(10000, 'a') + "\nVantrel://App\n"}) {
            QLocalSocket socket;
            socket.connectToServer(name);
            QVERIFY(socket.waitForConnected(1000));
            socket.write(message);
            socket.waitForBytesWritten(1000);
            QTest::qWait(100);
        }
        QTest::qWait(200);
        QVERIFY(received.isEmpty());
    }

    void aSocketLeftBehindDoesNotBlockTheStart()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        QFile stale(name);
        // A plain file stands where the socket would go; the claim still succeeds and accepts
        // connections.
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        SingleInstance instance(name);
        QVERIFY(instance.claim(QUrl(QStringLiteral("Vantrel://App"))));
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(1000));
    }

    void aSilentConnectionIsClosed()
    {
        FakeScheduler scheduler;
        // The fake is installed platform-wide, so the timer SingleInstance arms for a connection
        // runs on fake time.
        Platform::setScheduler(&scheduler);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        SingleInstance first(name);
        QVERIFY(first.claim(QUrl(QStringLiteral("Vantrel://App"))));

        QLocalSocket silent;
        silent.connectToServer(name);
        QVERIFY(silent.waitForConnected(1000));
        // The connection is accepted on the event loop, so the test retries until that
        // connection's one timer is pending.
        QTRY_COMPARE(scheduler.pendingCount(), 1);
        scheduler.advance(std::chrono::milliseconds(1900));
        QCOMPARE(silent.state(), QLocalSocket::ConnectedState);
        // The connection is still open at 1900 ms and is closed once 2000 ms pass with nothing
        // sent. The close reaches the client through the event loop.
        scheduler.advance(std::chrono::milliseconds(100));
        QTRY_COMPARE(silent.state(), QLocalSocket::UnconnectedState);
        Platform::setScheduler(nullptr);
    }

    void eachDisplayHasItsOwnInstance_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QString>("socket");
        QTest::newRow("local display") << QByteArray(":0") << "vantrel-app-:0.socket";
        // The screen number after the dot is dropped, so every screen of one display shares one
        // instance.
        QTest::newRow("a screen of it") << QByteArray(":0.1") << "vantrel-app-:0.socket";
        QTest::newRow("remote display") << QByteArray("host.example:10.0") << "vantrel-app-host.example:10.socket";
        QTest::newRow("display given as a path")
            << QByteArray("/tmp/launch/org:0") << "vantrel-app-_tmp_launch_org:0.socket";
        QTest::newRow("no display") << QByteArray() << "vantrel-app.socket";
    }

    void eachDisplayHasItsOwnInstance()
    {
        QFETCH(QByteArray, display);
        QFETCH(QString, socket);
        // DISPLAY is restored before the comparison, so a failed row still leaves the environment
        // as it was.
        const std::optional<QByteArray> saved
            = qEnvironmentVariableIsSet("DISPLAY") ? std::optional(qgetenv("DISPLAY")) : std::nullopt;
        if (display.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", display);
        const QString name = SingleInstance::defaultServerName();
        if (saved)
            qputenv("DISPLAY", *saved);
        else
            qunsetenv("DISPLAY");
        // Only the last path part is compared.
        QCOMPARE(name.section(u'/', -1), socket);
    }
};

VANTREL_TEST(SingleInstanceTest)
#include "SingleInstanceTest.moc"
