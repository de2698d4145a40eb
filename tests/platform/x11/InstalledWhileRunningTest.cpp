/*
 * Checks that an X11Workspace notices desktop entries being written, rewritten and removed while
 * it runs, and that DesktopEntries skips oversized files. The first test maps one "Sketch" window
 * with no entry. It then writes an entry matching its StartupWMClass, either in the watched folder
 * or in a subfolder made afterwards, and waits up to ten seconds each time for the name and
 * bundlePath to follow. The second test expects only the small entry, with the skipped path
 * printed.
 */
#include "platform/x11/X11ClientList.h"
#include "platform/x11/X11Workspace.h"
#include "platform/xdg/DesktopEntries.h"
#include "support/CapturedOutput.h"
#include "support/FakeX11ClientConnection.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Written as package managers and editors do: a new file put in place of the old.
bool replaceFile(const QString &path, const QByteArray &contents)
{
    // QSaveFile writes a temporary file and commit renames it over the path, so watchers see a
    // replacement rather than a file growing in place.
    QSaveFile file(path);
    // False when any step fails, including a short write.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
}

std::optional<QString> nameOfFirst(const X11Workspace &workspace)
{
    const QList<RunningApplication> apps = workspace.runningApplications();
    // nullopt when nothing runs; otherwise the first application's localizedName, which may itself
    // be nullopt.
    return apps.isEmpty() ? std::nullopt : apps.constFirst().localizedName;
}

} // namespace

// Applications installed, changed or removed while the program runs are
// seen without a restart, and without anything polling for them.
class InstalledWhileRunningTest : public QObject {
    Q_OBJECT
private slots:
    void runningApplicationFollowsItsEntry_data()
    {
        QTest::addColumn<QString>("subfolder");
        QTest::newRow("in the folder") << "";
        // "vendor" is created only after the workspace exists, so the new folder itself must be
        // noticed.
        QTest::newRow("in a folder made later") << "vendor";
    }

    void runningApplicationFollowsItsEntry()
    {
        QFETCH(QString, subfolder);
        QTemporaryDir applications;
        FakeX11ClientConnection server;
        server.map(10, QStringLiteral("Sketch"), 100);
        X11ClientList list(server);
        X11Workspace workspace(&list, DesktopEntries({ applications.path() }));
        // With no entry yet, the name is the WM_CLASS "Sketch".
        QCOMPARE(nameOfFirst(workspace), std::optional<QString>(QStringLiteral("Sketch")));

        // For the empty case, mkpath(".") succeeds on the existing folder.
        QVERIFY(QDir(applications.path()).mkpath(subfolder.isEmpty() ? QStringLiteral(".") : subfolder));
        const QString entry = QDir(applications.filePath(subfolder)).filePath(QStringLiteral("org.example.Sketch.desktop"));
        QVERIFY(replaceFile(entry, "[Desktop Entry]\nType=Application\nName=Sketchbook\nExec=sketch\nStartupWMClass=Sketch\n"));
        QTRY_COMPARE_WITH_TIMEOUT(nameOfFirst(workspace), std::optional<QString>(QStringLiteral("Sketchbook")), 10000);
        QCOMPARE(workspace.runningApplications().constFirst().bundlePath, std::optional<QString>(entry));

        QVERIFY(replaceFile(entry, "[Desktop Entry]\nType=Application\nName=Sketch Pad\nExec=sketch\nStartupWMClass=Sketch\n"));
        QTRY_COMPARE_WITH_TIMEOUT(nameOfFirst(workspace), std::optional<QString>(QStringLiteral("Sketch Pad")), 10000);

        QVERIFY(QFile::remove(entry));
        // Once the entry is removed, the name falls back to the WM_CLASS and bundlePath becomes
        // empty.
        QTRY_COMPARE_WITH_TIMEOUT(nameOfFirst(workspace), std::optional<QString>(QStringLiteral("Sketch")), 10000);
        QCOMPARE(workspace.runningApplications().constFirst().bundlePath, std::nullopt);
    }

    // A file far larger than any desktop entry is not read at all.
    void oversizedEntryIsSkippedWithALine()
    {
        QTemporaryDir applications;
        QVERIFY(replaceFile(applications.filePath(QStringLiteral("small.desktop")),
                      "[Desktop Entry]\nType=Application\nName=Small\nExec=small\n"));
        QByteArray huge = "[Desktop Entry]\nType=Application\nName=Huge\nExec=huge\nComment=";
        // The comment alone is maximumEntrySize bytes, so the file is longer than that by the
        // header's length.
        huge.append(QByteArray(DesktopEntries::maximumEntrySize, 'x'));
        huge.append('\n');
        const QString hugePath = applications.filePath(QStringLiteral("huge.desktop"));
        QVERIFY(replaceFile(hugePath, huge));

        DesktopEntries entries({ applications.path() });
        // Capture starts after construction, so the expected line must be printed when all() reads
        // the folder.
        CapturedOutput output;
        QStringList names;
        for (const DesktopEntry &entry : entries.all())
            names << entry.name;
        QCOMPARE(names, QStringList { QStringLiteral("Small") });
        QVERIFY(!entries.byPath(hugePath));
        // On failure, the message shows every captured line.
        QVERIFY2(output.lines().join(u'\n').contains(hugePath), qPrintable(output.lines().join(u'\n')));
    }
};

VANTREL_TEST(InstalledWhileRunningTest)
#include "InstalledWhileRunningTest.moc"
