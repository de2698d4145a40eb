#include "platform/SingleInstance.h"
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
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        SingleInstance instance(name);
        QVERIFY(instance.claim(QUrl(QStringLiteral("Vantrel://App"))));
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(1000));
    }
};

VANTREL_TEST(SingleInstanceTest)
#include "SingleInstanceTest.moc"
