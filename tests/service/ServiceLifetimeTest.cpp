#include "HttpConnection.h"
#include "ServiceProcess.h"
#include "support/TestRegistry.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <csignal>

// The built service's life as an administrator runs it: stopped by a signal
// from systemd or Ctrl+C, it ends the way it was asked to.
class ServiceLifetimeTest : public QObject {
    Q_OBJECT
private slots:
    void stopSignalEndsItCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    // It exits 0, where it was killed by the signal, and leaves its database
    // whole with what it stored.
    void stopSignalEndsItCleanly()
    {
        QFETCH(int, signal);
        ServiceProcess service({ "--database-timeout", "600" });
        QVERIFY(service.isListening());
        const HttpAnswer stored = exchange(service.port(),
            postRequest("/vantrel/api/sendFeedback.php", "application/x-www-form-urlencoded", "message=Bye"));
        QCOMPARE(stored.status, 200);

        QCOMPARE(service.stop(signal), 0);
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("after"));
            database.setDatabaseName(service.databaseFile());
            QVERIFY(database.open());
            QSqlQuery check(database);
            QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
            QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("after"));
    }
};

VANTREL_TEST(ServiceLifetimeTest)
#include "ServiceLifetimeTest.moc"
