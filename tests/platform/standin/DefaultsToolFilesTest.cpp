/*
 * Checks how the defaults tool under VANTREL_TOOLS_DIR deals with what lies beside a domain's
 * file: a FIFO or a link to /dev/zero at the domain's own path, and temporary files named after
 * the domain. Each test builds Library/Preferences inside a QTemporaryDir, runs the tool through
 * run() with HOME pointed there, then inspects the exit status, the standard error text or the
 * folder's listing. Because run() bounds every call at twenty seconds, a tool that blocks on the
 * FIFO or reads /dev/zero without end shows up as an unfinished run instead of hanging the whole
 * suite.
 */
#include "support/TestRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// What the stand-in defaults tool does with the files beside its domain:
// things at its path that are no file, and temporary files of killed writes.
class DefaultsToolFilesTest : public QObject {
    Q_OBJECT

    struct Result {
        // Stays false when the run outlasted its limit; exitStatus and errors then keep their
        // defaults of -1 and empty.
        bool finished = false;
        int exitStatus = -1;
        QString errors;
    };

    // Runs the tool with `home` as the user's home; a run that hangs counts as unfinished.
    static Result run(const QString &home, const QStringList &arguments)
    {
        QProcess tool;
        // Copies the whole environment and replaces only HOME, so the tool looks for its
        // preferences inside the temporary folder while everything else matches the test's own
        // environment.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(VANTREL_TOOLS_DIR "/defaults"), arguments);
        Result result;
        // A tool stuck opening a FIFO that has no writer would wait forever; the twenty-second
        // limit turns that into a failed check.
        result.finished = tool.waitForFinished(20000);
        if (!result.finished) {
            // Kills and reaps the hung child so it neither outlives the test nor keeps files in
            // the temporary folder open.
            tool.kill();
            tool.waitForFinished();
            return result;
        }
        // Only standard error is kept; standard output is never read.
        result.exitStatus = tool.exitCode();
        result.errors = QString::fromLocal8Bit(tool.readAllStandardError());
        return result;
    }

    static QString preferences(const QTemporaryDir &home)
    {
        return home.filePath(QStringLiteral("Library/Preferences"));
    }

    // Opening ReadWrite creates the file if it is missing, and the modification time is set an
    // hour back. A failing QVERIFY here returns from this helper only, though the test is still
    // marked failed.
    static void makeOld(const QString &path)
    {
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }

private slots:
    void whatIsNoFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("arguments");
        // Two kinds crossed with three commands give six rows, such as "fifo: write".
        for (const char *kind : { "fifo", "zero" }) {
            QTest::addRow("%s: read all", kind) << kind << QStringList { "read", "com.apple.dock" };
            QTest::addRow("%s: read a key", kind) << kind << QStringList { "read", "com.apple.dock", "tilesize" };
            QTest::addRow("%s: write", kind)
                << kind << QStringList { "write", "com.apple.dock", "tilesize", "-float", "48" };
        }
    }

    void whatIsNoFileIsRefusedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, arguments);
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(preferences(home)));
        const QString domain = preferences(home) + QStringLiteral("/com.apple.dock.plist");
        // A FIFO makes an open for reading wait for a writer, and /dev/zero never ends; the tool
        // is expected to refuse both rather than wait or read on.
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(domain).constData(), 0644), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), domain));

        const Result result = run(home.path(), arguments);
        // Unfinished means run() had to kill the tool because it blocked or kept reading.
        QVERIFY(result.finished);
        QCOMPARE(result.exitStatus, 1);
        QVERIFY2(result.errors.contains(QStringLiteral("Could not read the preferences of com.apple.dock"))
                && result.errors.contains(QStringLiteral("Not a regular file")),
            qPrintable(result.errors));
        // The folder's lock went with the run: another write goes through.
        QFile::remove(domain);
        QCOMPARE(run(home.path(), { "write", "com.apple.dock", "tilesize", "-float", "48" }).exitStatus, 0);
    }

    // A write removes the temporary files that killed writes left, and only
    // those: its own name, old, and held by no writer still at work.
    void leftoversOfKilledWritesAreRemoved()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(preferences(home)));
        QDir folder(preferences(home));
        // Only the first name should go: Fresh0 is new, Held00 is locked below, the .backup name
        // has another form, and the last name has an empty suffix.
        const QStringList names { "com.apple.dock.plist.saving-Ab12Cd", "com.apple.dock.plist.saving-Fresh0",
            "com.apple.dock.plist.saving-Held00", "com.apple.dock.plist.backup", "com.apple.dock.plist.saving-" };
        for (const QString &name : names) {
            // Every name but Fresh0 is created and backdated an hour, so age is the only thing
            // that sets Fresh0 apart.
            if (!name.endsWith(u"Fresh0"))
                makeOld(folder.filePath(name));
            else
                QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
        }
        // The exclusive flock, held across the whole run, acts as a writer still at work.
        // O_CLOEXEC keeps the descriptor out of the tool's process.
        const int held = ::open(QFile::encodeName(folder.filePath(names[2])).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0);

        QCOMPARE(run(home.path(), { "write", "com.apple.dock", "tilesize", "-float", "48" }).exitStatus, 0);
        ::close(held);
        // Expected listing: every name but the first, plus the domain file that the write created,
        // sorted to match the name-ordered listing.
        QStringList expected = names.mid(1);
        expected.append(QStringLiteral("com.apple.dock.plist"));
        expected.sort();
        // Hidden and System are included, so a dot file or special file left behind would also
        // make the listings differ.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
    }
};

VANTREL_TEST(DefaultsToolFilesTest)
#include "DefaultsToolFilesTest.moc"
