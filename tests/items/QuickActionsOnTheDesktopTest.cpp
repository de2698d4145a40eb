/*
 * Runs quick actions for real through a desktop entry written into a temporary applications
 * folder. Each command starts a recorder script that writes its working folder and its arguments
 * to a file. The test compares that file with a row's expected lines after replacing the
 * placeholders. It also checks that no shell syntax in the entry ran and that no child process is
 * left unreaped.
 */
#include "items/QuickActions.h"
#include "platform/desktop/DesktopScriptRunner.h"
#include "support/FakeWorkspace.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Child processes of this process that have not been reaped.
QStringList zombieChildren()
{
    QStringList zombies;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + "/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            QFile stat("/proc/" + QString::fromLatin1(pid.trimmed()) + "/stat");
            // Splitting on spaces leaves an empty or newline-only last piece, which trimming rules
            // out.
            if (!pid.trimmed().isEmpty() && stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z "))
                zombies << QString::fromLatin1(pid);
        }
    }
    return zombies;
}

// Makes parent folders first; a failed open fails the test but only returns from this helper.
void write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// The quick actions carried out with the desktop's means: an application's
// desktop entry in a folder of the test's own, whose commands start a
// recorder that writes down its folder and arguments.
class QuickActionsOnTheDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void desktopEntryCommands_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("recorded");

        // $REC is the recorder, $DIR the test's folder, $HOME the runner's home
        // folder and $CWD the folder the test runs in.
        QTest::newRow("new window: the entry's action")
            << "Recorder"
            << "Exec=$REC started %U\nActions=new-window;\n\n[Desktop Action new-window]\nName=New Window\n"
               "Exec=$REC --new-window \"two words\" %u\n"
            << "New Window" << QStringList{"$CWD", "--new-window", "two words"};
        QTest::newRow("new window: started again")
            << "Recorder" << "Exec=$REC started %F\n" << "New Window" << QStringList{"$CWD", "started"};
        // A section the Actions key does not list is ignored, so the main command runs.
        QTest::newRow("an action the entry does not list is not its own")
            << "Recorder" << "Exec=$REC started\n\n[Desktop Action new-window]\nExec=$REC unlisted\n"
            << "New Window" << QStringList{"$CWD", "started"};
        QTest::newRow("incognito window")
            << "Brave Browser"
            << "Exec=$REC started\nActions=new-window;new-private-window;\n\n[Desktop Action new-window]\n"
               "Exec=$REC --new-window\n\n[Desktop Action new-private-window]\nExec=$REC --incognito\n"
            << "New Incognito Window" << QStringList{"$CWD", "--incognito"};
        QTest::newRow("new email")
            << "Mail" << "Exec=$REC started\nActions=compose;\n\n[Desktop Action compose]\nExec=$REC --compose\n"
            << "New Email" << QStringList{"$CWD", "--compose"};
        QTest::newRow("terminal at home") << "Terminal" << "Exec=$REC --window\n"
                                          << "Open Current Directory" << QStringList{"$HOME", "--window"};
        // %c expands to the entry's Name, and the escaped dollar sign and the quotes leave plain
        // words; no file named pwned may appear.
        QTest::newRow("words a shell would read are only words")
            << "Recorder" << "Exec=$REC \"\\$(touch $DIR/pwned)\" \"a;b|c\" %c\n"
            << "New Window" << QStringList{"$CWD", "$(touch $DIR/pwned)", "a;b|c", "Recorder"};
    }

    void desktopEntryCommands()
    {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QStringList, recorded);

        QTemporaryDir dir;
        const QString recorder = dir.filePath(QStringLiteral("recorder"));
        const QString output = dir.filePath(QStringLiteral("recorded"));
        // The script writes to a .part file and renames it, so the output file appears only when
        // complete and the wait below never reads half of it.
        write(recorder, QStringLiteral("#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > '%1.part' && mv '%1.part' '%1'\n")
                            .arg(output)
                            .toUtf8());
        QVERIFY(QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        const QString applications = dir.filePath(QStringLiteral("applications"));
        write(applications + QStringLiteral("/org.example.Recorded.desktop"),
              QString("[Desktop Entry]\nType=Application\nName=" + name + "\n" + entry)
                  .replace(QStringLiteral("$REC"), recorder)
                  .replace(QStringLiteral("$DIR"), dir.path())
                  .toUtf8());

        // The runner is given only the test's applications folder and the test's home folder,
        // which is where the terminal row expects to start.
        DesktopScriptRunner runner({applications}, nullptr, home);
        FakeWorkspace workspace;
        const QList<QuickAction> actions = quickActions(name);
        const auto action = std::find_if(actions.cbegin(), actions.cend(),
                                         [&](const QuickAction &candidate) { return candidate.title == title; });
        QVERIFY(action != actions.cend());
        performQuickAction(*action, QuickActionServices{runner, workspace});

        // The command runs asynchronously, so this waits up to 30 seconds for the output.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 30000);
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        recorded.replaceInStrings(QStringLiteral("$HOME"), home)
            .replaceInStrings(QStringLiteral("$CWD"), QDir::currentPath())
            .replaceInStrings(QStringLiteral("$DIR"), dir.path());
        // SkipEmptyParts drops the empty piece after the last newline.
        QCOMPARE(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), recorded);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pwned"))));
        // By the time the output exists, every child process must have been reaped.
        QCOMPARE(zombieChildren(), QStringList());
    }
};

VANTREL_TEST(QuickActionsOnTheDesktopTest)
#include "QuickActionsOnTheDesktopTest.moc"
