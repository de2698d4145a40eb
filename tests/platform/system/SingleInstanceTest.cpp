#include "platform/system/SingleInstance.h"
#include "platform/time/Scheduler.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <future>
#include <thread>

namespace {

// A start on a thread of its own, which the instance under test answers from the test's event loop.
std::future<bool> claimElsewhere(const QString &name)
{
    return std::async(std::launch::async, [name] {
        QtScheduler scheduler;
        SingleInstance start(name);
        return start.claim(QUrl(QStringLiteral("Vantrel://App")), scheduler);
    });
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    // A start waits for the running instance to say it took the URL: one whose
    // event loop is held up for a moment still takes it.
    void aStartHandsItsUrlToTheRunningInstance_data()
    {
        QTest::addColumn<int>("busyMs");
        QTest::newRow("idle") << 0;
        QTest::newRow("busy for a moment") << 300;
    }

    void aStartHandsItsUrlToTheRunningInstance()
    {
        QFETCH(int, busyMs);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        SingleInstance first(name);
        QVERIFY(first.claim(QUrl(QStringLiteral("Vantrel://App")), m_scheduler));
        QSignalSpy received(&first, &SingleInstance::urlReceived);

        std::future<bool> second = claimElsewhere(name);
        QThread::msleep(busyMs);
        QVERIFY(received.wait(10000));
        QVERIFY(!second.get());
        QCOMPARE(received.first().first().toUrl(), QUrl(QStringLiteral("vantrel://App")));
    }

    // Handing over alone, as a start does before it has an application
    // object: only a running instance of this user's takes the URL, and a
    // start that found none leaves nothing listening in its place.
    void handingOverAloneReachesOnlyARunningInstance_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("sameUser");
        QTest::newRow("running") << true << true;
        QTest::newRow("none running") << false << true;
        QTest::newRow("another user's") << true << false;
    }

    void handingOverAloneReachesOnlyARunningInstance()
    {
        QFETCH(bool, running);
        QFETCH(bool, sameUser);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        SingleInstance first(name);
        if (running)
            QVERIFY(first.claim(QUrl(QStringLiteral("Vantrel://App")), m_scheduler));
        if (!sameUser)
            first.setUser(QFileInfo(dir.path()).ownerId() + 1);
        QSignalSpy received(&first, &SingleInstance::urlReceived);

        std::future<bool> start = std::async(std::launch::async, [name, sameUser, &dir] {
            SingleInstance start(name);
            if (!sameUser)
                start.setUser(QFileInfo(dir.path()).ownerId() + 1);
            return start.handToRunning(QUrl(QStringLiteral("vantrel://Settings")));
        });
        const bool taken = running && sameUser;
        QCOMPARE(received.wait(taken ? 10000 : 300), taken);
        QCOMPARE(start.get(), taken);
        if (taken)
            QCOMPARE(received.first().first().toUrl(), QUrl(QStringLiteral("vantrel://Settings")));
        if (!running) {
            QLocalSocket socket;
            socket.connectToServer(name);
            QVERIFY(!socket.waitForConnected(300));
        }
    }

    // An instance on its way out still listens for a moment after its event
    // loop has returned; a start then must not leave its URL with it, but run.
    void aStartWhileTheInstanceQuitsRunsItself()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        QSemaphore claimed;
        bool firstRan = false;
        std::thread quitting([&] {
            QtScheduler scheduler;
            SingleInstance running(name);
            firstRan = running.claim(QUrl(QStringLiteral("Vantrel://App")), scheduler);
            claimed.release();
            // Its loop no longer runs; it ends a moment after the start has come.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        claimed.acquire();
        SingleInstance start(name);
        const bool runs = start.claim(QUrl(QStringLiteral("Vantrel://App")), m_scheduler);
        quitting.join();
        QVERIFY(firstRan);
        QVERIFY(runs);

        QSignalSpy received(&start, &SingleInstance::urlReceived);
        std::future<bool> third = claimElsewhere(name);
        QVERIFY(received.wait(10000));
        QVERIFY(!third.get());
    }

    void foreignOrOversizedMessagesAreDropped()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        SingleInstance first(name);
        QVERIFY(first.claim(QUrl(QStringLiteral("Vantrel://App")), m_scheduler));
        QSignalSpy received(&first, &SingleInstance::urlReceived);

        for (const QByteArray &message :
            { QByteArray("file:///etc/passwd\n"), QByteArray(10000, 'a') + "\nVantrel://App\n" }) {
            QLocalSocket socket;
            socket.connectToServer(name);
            QVERIFY(socket.waitForConnected(10000));
            socket.write(message);
            // The instance drops the message with the connection.
            QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10'000);
        }
        QVERIFY(received.isEmpty());
    }

    void aSocketLeftBehindDoesNotBlockTheStart()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        QFile stale(name);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        SingleInstance instance(name);
        QVERIFY(instance.claim(QUrl(QStringLiteral("Vantrel://App")), m_scheduler));
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(10000));
    }

    void aSilentConnectionIsClosed()
    {
        FakeScheduler scheduler;
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        SingleInstance first(name);
        QVERIFY(first.claim(QUrl(QStringLiteral("Vantrel://App")), scheduler));

        QLocalSocket silent;
        silent.connectToServer(name);
        QVERIFY(silent.waitForConnected(10000));
        QTRY_COMPARE(scheduler.pendingCount(), 1);
        scheduler.advance(std::chrono::milliseconds(1900));
        QCOMPARE(silent.state(), QLocalSocket::ConnectedState);
        scheduler.advance(std::chrono::milliseconds(100));
        QTRY_COMPARE(silent.state(), QLocalSocket::UnconnectedState);
    }

    // Without a session runtime folder the socket still goes in a folder of
    // this user's that no one else may enter, never under a name in the shared
    // temporary folder that another user could take first.
    void theSocketIsInAPrivateFolder_data()
    {
        QTest::addColumn<bool>("privateTemporaryFolderTaken");
        QTest::newRow("the runtime folder unusable") << false;
        QTest::newRow("the private temporary folder taken too") << true;
    }

    void theSocketIsInAPrivateFolder()
    {
        QFETCH(bool, privateTemporaryFolderTaken);
        QTemporaryDir shared;
        QFile probe(shared.filePath(QStringLiteral("probe")));
        QVERIFY(probe.open(QIODevice::WriteOnly));
        const QFileInfo me(probe);
        // Where the runtime folder would go, and this user's own folder, stand things that are no folder.
        QStringList taken { QStringLiteral("runtime-") + me.owner() };
        if (privateTemporaryFolderTaken)
            taken.append(QStringLiteral("vantrel-") + QString::number(me.ownerId()));
        for (const QString &name : std::as_const(taken)) {
            QFile blocker(shared.filePath(name));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temporary = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", shared.path().toLocal8Bit());
        const QString name = SingleInstance::defaultServerName();
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TMPDIR", temporary);

        const QFileInfo folder(QFileInfo(name).path());
        QVERIFY2(folder.absoluteFilePath() != QFileInfo(shared.path()).absoluteFilePath(), qPrintable(name));
        QVERIFY(folder.isDir());
        QCOMPARE(folder.ownerId(), me.ownerId());
        QCOMPARE(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A listener of another user's at the name is handed nothing, and takes nothing from this user's.
    void onlyProcessesOfThisUserAreTalkedTo()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance.socket"));
        SingleInstance other(name);
        QVERIFY(other.claim(QUrl(QStringLiteral("Vantrel://App")), m_scheduler));
        QSignalSpy otherReceived(&other, &SingleInstance::urlReceived);
        other.setUser(QFileInfo(dir.path()).ownerId() + 1);

        SingleInstance start(name);
        start.setUser(QFileInfo(dir.path()).ownerId() + 1);
        QVERIFY(start.claim(QUrl(QStringLiteral("Vantrel://App")), m_scheduler));

        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(10000));
        socket.write("Vantrel://App\n");
        socket.waitForBytesWritten(1000);
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QVERIFY(otherReceived.isEmpty());
    }

    void eachDisplayHasItsOwnInstance_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QString>("socket");
        QTest::newRow("local display") << QByteArray(":0") << "vantrel-app-:0.socket";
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
        QCOMPARE(name.section(u'/', -1), socket);
    }

private:
    QtScheduler m_scheduler;
};

VANTREL_TEST(SingleInstanceTest)
#include "SingleInstanceTest.moc"
