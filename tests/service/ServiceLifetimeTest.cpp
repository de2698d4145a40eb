/*
 * Runs the built service binary as a child process and checks what an administrator would see: the
 * libraries it links, which address families it answers, how it exits on SIGTERM or SIGINT, how it
 * behaves when files may no longer grow, how its log lines are stamped, the permissions of its
 * data files, and what it prints when no SQL driver plugin can be found. Most slots start their
 * own ServiceProcess and use its port, log, database file and stop(signal). After a stop, the
 * database is reopened under a named connection inside a block, so the QSqlDatabase and QSqlQuery
 * are gone before removeDatabase runs.
 */
#include "HttpConnection.h"
#include "ServiceProcess.h"
#include "support/TestRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

// The built service's life as an administrator runs it: stopped by a signal
// from systemd or Ctrl+C, it ends the way it was asked to.
class ServiceLifetimeTest : public QObject {
    Q_OBJECT
private slots:
    // A server installs the service without a graphics stack: it links no
    // QtGui, nor anything of X11, OpenGL or fonts, however indirectly.
    void linksNoGraphicsStack()
    {
        QProcess ldd;
        // ldd prints every shared library the loader resolves, including indirect ones, so a
        // graphics library pulled in by any dependency shows up here.
        ldd.start(QStringLiteral("ldd"), { QStringLiteral(VANTREL_SERVICE_BINARY) });
        QVERIFY(ldd.waitForFinished(60'000));
        const QByteArray libraries = ldd.readAllStandardOutput();
        // Requiring libQt6Core proves ldd produced a real list; empty output would otherwise pass
        // every absence check below.
        QVERIFY(libraries.contains("libQt6Core"));
        for (const QByteArray &graphics : { QByteArray("libQt6Gui"), QByteArray("libGL"), QByteArray("libX11"),
                 QByteArray("libxcb"), QByteArray("libfontconfig"), QByteArray("libLLVM") })
            QVERIFY2(!libraries.contains(graphics), graphics.constData());
    }

    void everyAddressServesBothFamilies_data()
    {
        QTest::addColumn<QHostAddress>("client");
        QTest::newRow("IPv4") << QHostAddress(QHostAddress::LocalHost);
        QTest::newRow("IPv6") << QHostAddress(QHostAddress::LocalHostIPv6);
    }

    void everyAddressServesBothFamilies()
    {
        QFETCH(QHostAddress, client);
        // The IPv6 wildcard on port 0 lets the system pick a port; the IPv4 row passes only if
        // this one socket also accepts IPv4 clients.
        const ServiceProcess service({ "--listen", "[::]:0" });
        QVERIFY(service.isListening());
        HttpConnection connection(service.port(), false, client);
        QVERIFY(connection.isConnected());
        connection.send(getRequest("/api/getThemeByID.php?id=AbCdEf123456"));
        // A 404 for this id is enough: it shows the request was read and answered over that
        // address family.
        QCOMPARE(connection.read().status, 404);
    }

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

        // stop returns the exit code, so 0 here means a normal exit and not death by the signal.
        QCOMPARE(service.stop(signal), 0);
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("after"));
            database.setDatabaseName(service.databaseFile());
            QVERIFY(database.open());
            QSqlQuery check(database);
            // integrity_check yields one row reading "ok" for a consistent file; next() positions
            // the query on that row.
            QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
            QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("after"));
    }

    // With no room left for its database (files may grow no larger, as on a
    // full disk, the signal that would end the process ignored), writes are
    // answered 503 while lookups go on; every write answered 200 is kept,
    // the database whole.
    void fullDiskRefusesWritesAndKeepsTheStored()
    {
        // The shell ignores SIGXFSZ and caps file size at 1024 ulimit blocks before exec-ing the
        // service with its arguments. An oversized write then fails with an error instead of
        // killing the process.
        ServiceProcess service(
            { "--client-writes", "100000" }, { "sh", "-c", "trap '' XFSZ && ulimit -f 1024 && exec \"$0\" \"$@\"" });
        QVERIFY(service.isListening());
        // Each body is about 10 KB, so the cap of 1000 attempts (about 10 MB) lies past the file
        // limit. The loop therefore ends on the first non-200 answer, not on the count.
        const QByteArray feedback = "message=" + QByteArray(10'000, 'm');
        int stored = 0;
        int status = 200;
        while (status == 200 && stored < 1000) {
            status = exchange(service.port(),
                postRequest("/vantrel/api/sendFeedback.php", "application/x-www-form-urlencoded", feedback))
                         .status;
            // The comparison adds 1 only for a 200, so stored is exactly the number of accepted
            // writes that the row count must match later.
            stored += status == 200;
        }
        QCOMPARE(status, 503);
        QVERIFY(stored > 0);
        // Lookups must still be served while writes are refused.
        QCOMPARE(exchange(service.port(), getRequest("/api/getThemeByID.php?id=AbCdEf123456")).status, 404);
        QCOMPARE(exchange(service.port(),
                     postRequest("/vantrel/api/sendFeedback.php", "application/x-www-form-urlencoded", feedback))
                     .status,
            503);

        QCOMPARE(service.stop(SIGTERM), 0);
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("full"));
            database.setDatabaseName(service.databaseFile());
            QVERIFY(database.open());
            QSqlQuery check(database);
            QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
            QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
            // An equal count means no accepted write was lost and no refused write was kept.
            QVERIFY(check.exec(QStringLiteral("SELECT COUNT(*) FROM feedback")) && check.next());
            QCOMPARE(check.value(0).toInt(), stored);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("full"));
    }

    void journalStampsItsOwnLines_data()
    {
        QTest::addColumn<QStringList>("launcher");
        QTest::addColumn<QByteArray>("journalStream");
        // timed says whether each log line should begin with the service's own timestamp. In the
        // journal row, stat gives stderr's device:inode, which matches JOURNAL_STREAM; in the
        // other rows the value does not match stderr or is absent.
        QTest::addColumn<bool>("timed");

        // As systemd starts it: standard error is the stream it names.
        QTest::newRow("journal") << QStringList { "sh", "-c",
            "export JOURNAL_STREAM=$(stat -L -c %d:%i /dev/stderr) && exec \"$0\" \"$@\"" }
                                 << QByteArray() << false;
        // Started by a unit's script with standard error sent elsewhere.
        QTest::newRow("another stream") << QStringList() << QByteArray("1:1") << true;
        QTest::newRow("terminal or file") << QStringList() << QByteArray() << true;
    }

    void journalStampsItsOwnLines()
    {
        QFETCH(QStringList, launcher);
        QFETCH(QByteArray, journalStream);
        QFETCH(bool, timed);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // An inherited JOURNAL_STREAM, as when the tests themselves run under systemd, would
        // otherwise change every row.
        environment.remove(QStringLiteral("JOURNAL_STREAM"));
        if (!journalStream.isEmpty())
            environment.insert(QStringLiteral("JOURNAL_STREAM"), QString::fromLatin1(journalStream));
        const ServiceProcess service({}, launcher, environment);
        QVERIFY(service.isListening());
        QCOMPARE(exchange(service.port(), getRequest("/api/getThemeByID.php?id=AbCdEf123456")).status, 404);

        QByteArray line;
        // The log line may be written after the answer arrives, so the search is retried for up to
        // 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QList<QByteArray> lines = service.log().split('\n');
                const auto found = std::find_if(lines.cbegin(), lines.cend(),
                    [](const QByteArray &each) { return each.contains(" /api/getThemeByID.php 404 "); });
                line = found == lines.cend() ? QByteArray() : *found;
                return !line.isEmpty();
            }(),
            60'000);
        // The found line always contains a space, so the first word is whatever precedes it: an
        // ISO timestamp with milliseconds when stamped, the method GET when not.
        const QByteArray first = line.first(line.indexOf(' '));
        QVERIFY2(
            QDateTime::fromString(QString::fromLatin1(first), Qt::ISODateWithMs).isValid() == timed, line.constData());
        QVERIFY2(line.startsWith("GET ") != timed, line.constData());
    }

    // Its data folder and files are its own whatever the umask: they hold
    // e-mail addresses.
    void dataIsPrivate()
    {
        const QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("fresh/data"));
        const QString file = folder + QStringLiteral("/service.sqlite");
        // With umask 022, new files would otherwise be readable by group and others; the service
        // has to narrow them itself.
        ServiceProcess service({ "--database", "sqlite:" + file }, { "sh", "-c", "umask 022 && exec \"$0\" \"$@\"" });
        QVERIFY(service.isListening());
        QCOMPARE(exchange(service.port(),
                     postRequest("/vantrel/api/appSubscribe.php", "application/x-www-form-urlencoded",
                         "email=ada%40example.com"))
                     .status,
            200);

        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        // The mask 0x7077 keeps the owner, group and other bits of QFile::Permissions and drops
        // the current-user bits. The folder must be exactly rwx for the owner and closed to
        // everyone else.
        QCOMPARE((QFileInfo(folder).permissions() & 0x7077).toInt(), (ownerOnly | QFile::ExeOwner).toInt());
        const QStringList files = QDir(folder).entryList(QDir::Files);
        // Requiring the -wal file ensures the loop below also checks the write-ahead log, not only
        // the main database file.
        QVERIFY2(files.contains(QStringLiteral("service.sqlite-wal")), qPrintable(files.join(' ')));
        for (const QString &name : files)
            QVERIFY2((QFileInfo(QDir(folder).filePath(name)).permissions() & 0x7077) == ownerOnly, qPrintable(name));
    }

    // Without the Qt SQL driver for its database, it names the package to install.
    void missingDriverNamesItsPackage_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QByteArray>("package");
        QTest::newRow("SQLite") << QStringLiteral("sqlite:service.sqlite") << QByteArray("libqt6sql6-sqlite");
        QTest::newRow("PostgreSQL") << QStringLiteral("postgresql://vantrel@/vantrel") << QByteArray("libqt6sql6-psql");
    }

    void missingDriverNamesItsPackage()
    {
        QFETCH(QString, database);
        QFETCH(QByteArray, package);
        // A copy beside a qt.conf that points Qt at no plugins at all.
        const QTemporaryDir dir;
        // Qt reads qt.conf from the directory of the application binary, so the binary is copied
        // next to the file that redirects plugins.
        const QString binary = dir.filePath(QStringLiteral("vantrel-service"));
        QVERIFY(QFile::copy(QStringLiteral(VANTREL_SERVICE_BINARY), binary));
        QFile configuration(dir.filePath(QStringLiteral("qt.conf")));
        QVERIFY(configuration.open(QIODevice::WriteOnly));
        // The plugin path names a folder that does not exist, so no SQL driver can be loaded.
        configuration.write("[Paths]\nPlugins = " + dir.filePath(QStringLiteral("none")).toUtf8() + "\n");
        configuration.close();

        QProcess service;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_PLUGIN_PATH would add search paths of its own and could let a driver be found.
        environment.remove(QStringLiteral("QT_PLUGIN_PATH"));
        service.setProcessEnvironment(environment);
        // The relative SQLite path in the first row resolves inside the temporary folder.
        service.setWorkingDirectory(dir.path());
        service.start(binary, { "--listen", "127.0.0.1:0", "--database", database });
        QVERIFY(service.waitForFinished(60'000));
        // Exit code 1 marks an ordinary failed start rather than a crash or a hang.
        QCOMPARE(service.exitCode(), 1);
        const QByteArray error = service.readAllStandardError();
        QVERIFY2(error.contains(package), error.constData());
    }
};

// Registers the class with the suite's test registry, so it runs with the other tests.
VANTREL_TEST(ServiceLifetimeTest)
#include "ServiceLifetimeTest.moc"
