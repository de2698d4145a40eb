/*
 * Fills a small disk until little or no room remains and checks four writers: settings, the
 * autostart entry, the application icon and the Dock preferences tool. Each must fail without
 * changing its existing file, leave no extra file in its folder, and report "No space left on
 * device". SmallDisk supplies the folder along with fill and empty. initTestCase skips every test
 * when the folder is empty, and cleanup() empties the disk after each test so the next one starts
 * with room.
 */
#include "platform/settings/UserDefaults.h"
#include "platform/xdg/ApplicationIcon.h"
#include "platform/xdg/LoginItemService.h"
#include "support/CapturedOutput.h"
#include "support/FakeScheduler.h"
#include "support/SmallDisk.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first. It is true only if every byte was written.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything in `folder` but what it held before: temporary files a failed save left.
QStringList entries(const QString &folder)
{
    // Hidden is included so dot-named temporary files would show up, and sorting by name keeps
    // comparisons stable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A settings file as most users have one: a few hundred keys, about 12 KB.
QByteArray settingsText()
{
    // Each line stores key × 7.25 (key 2 gives 14.5), and the loop stops at the first size of at
    // least 12000. That leaves one line per key after the header, so there are count('\n') − 1
    // keys.
    QByteArray text = "[General]\n";
    for (int key = 0; text.size() < 12000; ++key)
        text += "CustomDockSetting" + QByteArray::number(key) + "=" + QByteArray::number(key * 7.25) + '\n';
    return text;
}

} // namespace

// Each file the program replaces, replaced on a disk with too little room
// left: the file stays as it was and the program says why.
class FullDiskTest : public QObject {
    Q_OBJECT

    SmallDisk m_disk;

    // Resolves a name under SmallDisk::folder().
    QString path(const QString &name) const { return QDir(SmallDisk::folder()).filePath(name); }

private slots:
    void initTestCase()
    {
        if (SmallDisk::folder().isEmpty())
            QSKIP("run under tools/with-small-disk.sh");
    }

    void cleanup() { m_disk.empty(); }

    // The file is bigger than the room left; a change keeps it whole, is kept
    // in memory, is shown, and is saved once there is room again.
    void settingsFileStaysWhole()
    {
        const QString file = path(QStringLiteral("config/Vantrel/Vantrel.conf"));
        const QByteArray before = settingsText();
        QVERIFY(writeWhole(file, before));
        FakeScheduler scheduler;
        UserDefaults defaults(file, scheduler);
        QSignalSpy failures(&defaults, &UserDefaults::saveFailureChanged);
        // Per the class comment, the room left afterwards is smaller than the 12 KB file.
        QVERIFY(m_disk.fill(8192));

        CapturedOutput output;
        // setValue succeeds because the change is held in memory. The save then fails, and
        // failures.wait() catches saveFailureChanged.
        QVERIFY(defaults.setValue(QStringLiteral("CustomDockIconSize"), 64));
        QVERIFY(failures.wait());
        QCOMPARE(fileContents(file), before);
        QCOMPARE(entries(QFileInfo(file).path()), QStringList { QStringLiteral("Vantrel.conf") });
        // The reason is the file path followed by the system's error text.
        const QString reason = file + QStringLiteral(": No space left on device");
        QCOMPARE(defaults.saveFailure(), reason);
        QCOMPARE(output.lines(), QStringList { QStringLiteral("Failed to save settings: ") + reason });
        QCOMPARE(defaults.intValue(QStringLiteral("CustomDockIconSize"), 0), 64);
        // A fresh UserDefaults reads the disk and finds only the original keys, so the new key
        // never reached the file.
        QCOMPARE(UserDefaults(file).keys().size(), before.count('\n') - 1);

        m_disk.empty();
        // Advancing the FakeScheduler by retryTime triggers the retry. Its success clears the
        // failure, and that second saveFailureChanged makes the spy's count 2.
        scheduler.advance(UserDefaults::retryTime);
        QTRY_VERIFY(defaults.saveFailure().isEmpty());
        QCOMPARE(failures.size(), 2);
        UserDefaults reread(file);
        QCOMPARE(reread.intValue(QStringLiteral("CustomDockIconSize"), 0), 64);
        // The file now holds one key more than before: the retried change.
        QCOMPARE(reread.keys().size(), before.count('\n'));
    }

    void autostartEntryStaysWhole()
    {
        const QString folder = path(QStringLiteral("autostart"));
        AutostartLoginItemService installed(folder, QStringLiteral("/usr/bin/vantrel"));
        // The first install has room. After fill(0), a second service with a different executable
        // path must fail and leave the old entry as it was.
        QVERIFY(installed.setEnabled(true));
        const QByteArray before = fileContents(installed.entryPath());
        QVERIFY(m_disk.fill(0));

        CapturedOutput output;
        QVERIFY(!AutostartLoginItemService(folder, QStringLiteral("/opt/vantrel/vantrel")).setEnabled(true));
        QCOMPARE(fileContents(installed.entryPath()), before);
        QCOMPARE(entries(folder), QStringList { QStringLiteral("vantrel.desktop") });
        QVERIFY2(output.lines().value(0).endsWith(QStringLiteral("No space left on device")),
                 qPrintable(output.lines().join(u'\n')));
    }

    // The icon chosen before stays the program's: its entry and its copy.
    void applicationIconStaysWhole()
    {
        const QString data = path(QStringLiteral("data"));
        const QString red = path(QStringLiteral("art/AppIcon Red.svg"));
        const QString blue = path(QStringLiteral("art/AppIcon Blue.svg"));
        const QByteArray svg(1000, ' ');
        // The red and blue files differ in content, and each is about 1 KB.
        QVERIFY(writeWhole(red, "<svg/>" + svg));
        QVERIFY(writeWhole(blue, "<svg>" + svg + "</svg>"));
        DesktopApplicationIcon icon(data, QStringLiteral("/usr/bin/vantrel"), red);
        QString error;
        QVERIFY(icon.setIcon(red, &error));
        const QString icons = data + QStringLiteral("/icons/hicolor/scalable/apps");
        const QByteArray entry = fileContents(icon.entryPath());
        // With no room, the blue icon fails, and the reason comes back through the error
        // out-parameter.
        QVERIFY(m_disk.fill(0));

        QVERIFY(!icon.setIcon(blue, &error));
        QVERIFY2(error.endsWith(QStringLiteral("No space left on device")), qPrintable(error));
        QCOMPARE(fileContents(icon.entryPath()), entry);
        // Only the red copy remains; no blue copy is left behind.
        QCOMPARE(entries(icons), QStringList { QStringLiteral("vantrel-appicon-red.svg") });
        QCOMPARE(fileContents(icons + QStringLiteral("/vantrel-appicon-red.svg")), fileContents(red));

        // With room for the icon but not for the entry, the new copy goes again.
        m_disk.empty();
        // Per the comment above, this leaves room for the icon copy but not for the entry, so the
        // copy written for blue must be removed again.
        QVERIFY(m_disk.fill(4096));
        QVERIFY(!icon.setIcon(blue, &error));
        QCOMPARE(fileContents(icon.entryPath()), entry);
        QCOMPARE(entries(icons), QStringList { QStringLiteral("vantrel-appicon-red.svg") });
    }

    // The stand-in `defaults` tool writes the Dock's preferences the same way.
    void dockPreferencesStayWhole()
    {
        const QString home = path(QStringLiteral("home"));
        // Runs the tool with HOME on the small disk so the domain file lands there. It returns the
        // exit code and standard error.
        const auto defaults = [&](const QStringList &arguments) {
            QProcess tool;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), home);
            tool.setProcessEnvironment(environment);
            tool.start(QStringLiteral(VANTREL_TOOLS_DIR "/defaults"), arguments);
            tool.waitForFinished(20000);
            return std::pair(tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError()));
        };
        // Writes the domain first, while there is room, with a 3000-character array value.
        QCOMPARE(defaults({ "write", "com.apple.dock", "persistent-others", "-array", QString(3000, u'x') }).first, 0);
        const QString domain = home + QStringLiteral("/Library/Preferences/com.apple.dock.plist");
        const QByteArray before = fileContents(domain);
        QVERIFY(!before.isEmpty());
        QVERIFY(m_disk.fill(0));

        const auto [status, errors] = defaults({ "write", "com.apple.dock", "tilesize", "-float", "64" });
        // Without room, the tool exits with 1 and names the domain it could not write.
        QCOMPARE(status, 1);
        QVERIFY2(errors.contains(QStringLiteral("Could not write domain com.apple.dock")), qPrintable(errors));
        QCOMPARE(fileContents(domain), before);
        QCOMPARE(entries(QFileInfo(domain).path()), QStringList { QStringLiteral("com.apple.dock.plist") });
    }
};

VANTREL_TEST(FullDiskTest)
#include "FullDiskTest.moc"
