/*
 * Checks that DesktopOpener opens each URL by exactly one route: an xdg-open or gio script in a
 * private tool folder, or a file manager registered on a private session bus. It also checks that
 * names holding shell characters reach that route as plain arguments. initTestCase starts a
 * dbus-daemon and keeps its address; each row opens named connections to it, and the fake tools
 * record their arguments in files that the test polls. cleanupTestCase drops both named
 * connections and then stops the daemon.
 */
#include "platform/desktop/DesktopOpener.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file manager's D-Bus interface, answering for its folders.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Every URI passed to ShowFolders, in order of arrival; rows that expect another route check
    // that it stays empty.
    QStringList shown;

public slots:
    // ExportAllSlots publishes this public slot under its own name, so callers of ShowFolders
    // reach it only while name and signature stay as they are; the second argument is ignored.
    void ShowFolders(const QStringList &uris, const QString &) { shown << uris; }
};

// A tool that writes the arguments it was started with, a line each, to
// "<name>.args" beside itself.
void installTool(const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // printf puts each argument on a line of its own, spaces and quotes intact; the list is
    // written to a .part file and then renamed, so a polling reader sees either no file or the
    // whole list.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.part\" && mv \"$0.args.part\" \"$0.args\"\n");
    script.close();
    // Without the owner's execute bit the opener could not start the script.
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
}

QStringList argumentsOf(const QDir &folder, const QString &name)
{
    QFile file(folder.filePath(name + QStringLiteral(".args")));
    // A missing file means the tool never ran, and this reads as an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Files, folders and the trash open without xdg-open too: through the file
// manager's D-Bus interface, else gio. Only the test's own bus is asked.
class DesktopOpenerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        // A QSKIP in initTestCase skips every test in the class.
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        // With --print-address=1 the daemon writes its bus address to standard output, which is
        // read back as the first line.
        m_daemon.start(daemon, { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        QVERIFY(m_daemon.waitForStarted());
        // The address comes asynchronously, so this waits up to 10 s for a whole line.
        QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 10000);
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }

    void cleanupTestCase()
    {
        // Both named connections are dropped before the daemon goes away.
        QDBusConnection::disconnectFromBus(QStringLiteral("opener"));
        QDBusConnection::disconnectFromBus(QStringLiteral("file manager"));
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    void opensWithWhatTheDesktopHas_data()
    {
        QTest::addColumn<QStringList>("tools");
        QTest::addColumn<bool>("fileManager");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("expected");
        // Where xdg-open is present it is used even with a file manager registered. With gio
        // alone, the file manager takes folders and the trash, and gio takes files, web pages and
        // folders when no file manager is on the bus.
        const QStringList both { QStringLiteral("xdg-open"), QStringLiteral("gio") };
        const QStringList gioOnly { QStringLiteral("gio") };
        QTest::newRow("xdg-open, a folder") << both << true << "folder" << "xdg-open" << QStringList { "folder" };
        // The tool gets the URL fully encoded, so the space arrives as %20.
        QTest::newRow("xdg-open, a web page") << both << false << "https://example.org/a b" << "xdg-open"
                                              << QStringList { "https://example.org/a%20b" };
        QTest::newRow("file manager, a folder") << gioOnly << true << "folder" << "file manager" << QStringList { "folder" };
        QTest::newRow("file manager, the trash") << gioOnly << true << "trash:///" << "file manager"
                                                 << QStringList { "trash:///" };
        // gio is given the subcommand open followed by the URL.
        QTest::newRow("no file manager, a folder") << gioOnly << false << "folder" << "gio" << QStringList { "open", "folder" };
        QTest::newRow("gio, a file") << gioOnly << true << "file" << "gio" << QStringList { "open", "file" };
        QTest::newRow("gio, a web page") << gioOnly << true << "https://example.org/" << "gio"
                                         << QStringList { "open", "https://example.org/" };
    }

    void opensWithWhatTheDesktopHas()
    {
        QFETCH(QStringList, tools);
        QFETCH(bool, fileManager);
        QFETCH(QString, target);
        QFETCH(QString, tool);
        QFETCH(QStringList, expected);
        QTemporaryDir bin;
        QTemporaryDir home;
        // If any step ran this name through a shell, touch x would create a file named x, which
        // the final checks look for.
        const QString folderPath = home.filePath(QStringLiteral("Project $(touch x); 'quoted'"));
        QVERIFY(QDir().mkpath(folderPath));
        const QString filePath = home.filePath(QStringLiteral("notes; rm -rf.txt"));
        QFile(filePath).open(QIODevice::WriteOnly);
        // Maps the placeholders folder and file to fully encoded file URLs and returns any other
        // text unchanged; both the target and the expected arguments go through it, so they match.
        const auto resolve = [&](const QString &text) {
            if (text == QLatin1String("folder"))
                return QUrl::fromLocalFile(folderPath).toString(QUrl::FullyEncoded);
            if (text == QLatin1String("file"))
                return QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded);
            return text;
        };
        for (const QString &name : std::as_const(tools))
            installTool(QDir(bin.path()), name);

        // The connection is made in every row, but the service is registered only when the row
        // asks for a file manager.
        QDBusConnection managerBus = QDBusConnection::connectToBus(m_address, QStringLiteral("file manager"));
        FakeFileManager manager;
        if (fileManager) {
            QVERIFY(managerBus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                              QDBusConnection::ExportAllSlots));
            QVERIFY(managerBus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        }
        QVERIFY(QDBusConnection::connectToBus(m_address, QStringLiteral("opener")).isConnected());
        DesktopOpener opener(QStringLiteral("opener"), { bin.path() });
        const QString url = target == QLatin1String("folder") || target == QLatin1String("file")
            ? resolve(target)
            : target;
        // TolerantMode accepts the raw space in the web page row.
        QVERIFY(opener.open(QUrl(url, QUrl::TolerantMode)));

        QStringList wanted;
        for (const QString &item : std::as_const(expected))
            wanted << resolve(item);
        // The tools run as separate processes and D-Bus calls arrive through the event loop, so
        // each result is polled for up to 10 s.
        if (tool == QLatin1String("file manager"))
            QTRY_COMPARE_WITH_TIMEOUT(manager.shown, wanted, 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(argumentsOf(QDir(bin.path()), tool), wanted, 10000);
        // Only the one way was taken; no shell ran the names.
        for (const QString &other : std::as_const(tools)) {
            // Each tool other than the expected one must leave no arguments file.
            if (other != tool)
                QVERIFY(argumentsOf(QDir(bin.path()), other).isEmpty());
        }
        if (tool != QLatin1String("file manager"))
            QVERIFY(manager.shown.isEmpty());
        QVERIFY(!QFile::exists(QDir(bin.path()).filePath(QStringLiteral("x"))));
        QVERIFY(!QFile::exists(QStringLiteral("x")));

        // connectToBus hands back the same named connection in the next row, so service and object
        // are released here to let that row register them again.
        if (fileManager) {
            managerBus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
            managerBus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        }
    }

    // With an empty tool folder and the service unregistered after the previous rows, nothing can
    // open the URL: open returns false and writes exactly one line of output.
    void withNothingToOpenItSaysSo()
    {
        QTemporaryDir bin;
        QVERIFY(QDBusConnection::connectToBus(m_address, QStringLiteral("opener")).isConnected());
        DesktopOpener opener(QStringLiteral("opener"), { bin.path() });
        CapturedOutput output;
        QVERIFY(!opener.open(QUrl(QStringLiteral("https://example.org/"))));
        QCOMPARE(output.lines().size(), 1);
    }

private:
    // Runs for the whole class, from initTestCase to cleanupTestCase; m_address holds the bus
    // address that every row connects to.
    QProcess m_daemon;
    QString m_address;
};

VANTREL_TEST(DesktopOpenerTest)
#include "DesktopOpenerTest.moc"
