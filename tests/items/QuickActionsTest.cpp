#include "items/QuickActions.h"
#include "platform/system/ScriptRunner.h"
#include "support/FakeScriptRunner.h"
#include "support/FakeWorkspace.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each action as "title: script", or "title -> path" for a folder.
QStringList describe(const QList<QuickAction> &actions)
{
    QStringList lines;
    for (const QuickAction &action : actions)
        lines << (action.script.isEmpty() ? action.title + " -> " + action.filePath : action.title + ": " + action.script);
    return lines;
}

// Finder's current folder as a shell command in an AppleScript string.
const QString finderFolder = QStringLiteral(
    "\"cd \\\"$(osascript -e 'tell application \\\\\\\"Finder\\\\\\\" to return POSIX path of (insertion location as alias)')\\\"\"");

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
            if (!pid.trimmed().isEmpty() && stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z "))
                zombies << QString::fromLatin1(pid);
        }
    }
    return zombies;
}

} // namespace

class QuickActionsTest : public QObject {
    Q_OBJECT
private slots:
    void menuTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("actions");

        const auto newWindow = [](const QString &name) {
            return "New Window: tell application \"" + name + "\" to make new window";
        };
        QTest::newRow("any other app") << "Safari" << QStringList{newWindow("Safari")};
        QTest::newRow("match is case-sensitive") << "google chrome" << QStringList{newWindow("google chrome")};
        QTest::newRow("match is whole name") << "Google Chrome Beta" << QStringList{newWindow("Google Chrome Beta")};
        QTest::newRow("browser")
            << "Arc"
            << QStringList{newWindow("Arc"),
                           "New Incognito Window: tell application \"Arc\" to activate \n tell application \"System "
                           "Events\" to keystroke \"n\" using {command down, shift down}"};
        QTest::newRow("another browser")
            << "Brave Browser"
            << QStringList{newWindow("Brave Browser"),
                           "New Incognito Window: tell application \"Brave Browser\" to activate \n tell application "
                           "\"System Events\" to keystroke \"n\" using {command down, shift down}"};
        QTest::newRow("Spotify")
            << "Spotify"
            << QStringList{newWindow("Spotify"), "Play/Pause: tell application \"Spotify\" to playpause",
                           "Next Track: tell application \"Spotify\" to next track",
                           "Previous Track: tell application \"Spotify\" to previous track"};
        QTest::newRow("Music")
            << "Music"
            << QStringList{newWindow("Music"), "Play/Pause: tell application \"Music\" to playpause",
                           "Next Track: tell application \"Music\" to next track",
                           "Previous Track: tell application \"Music\" to previous track"};
        QTest::newRow("Finder")
            << "Finder"
            << QStringList{"New Window: tell application \"Finder\" to make new Finder window",
                           "Go to Downloads -> ~/Downloads"};
        QTest::newRow("Notes") << "Notes"
                               << QStringList{newWindow("Notes"), "New Note: tell application \"Notes\" to make new note"};
        QTest::newRow("Mail") << "Mail"
                              << QStringList{newWindow("Mail"),
                                             "New Email: tell application \"Mail\" to make new outgoing message"};
        QTest::newRow("Spark Desktop")
            << "Spark Desktop"
            << QStringList{newWindow("Spark Desktop"),
                           "New Email: tell application \"Spark Desktop\" to make new outgoing message"};
        QTest::newRow("Terminal")
            << "Terminal"
            << QStringList{newWindow("Terminal"), "Open Current Directory: tell application \"Terminal\"\n    do script "
                                                      + finderFolder + "\nend tell"};
        QTest::newRow("iTerm2 addresses iTerm")
            << "iTerm2"
            << QStringList{newWindow("iTerm2"),
                           "Open Current Directory: tell application \"iTerm\"\n    tell current session of current "
                           "window\n        write text "
                               + finderFolder + "\n    end tell\nend tell"};
        QTest::newRow("Hyper")
            << "Hyper"
            << QStringList{newWindow("Hyper"),
                           "Open Current Directory: tell application \"Hyper\"\n    activate\n    delay 0.2\n    tell "
                           "application \"System Events\"\n        keystroke \"t\" using command down\n        delay "
                           "0.1\n        keystroke "
                               + finderFolder + "\n        key code 36\n    end tell\nend tell"};
        QTest::newRow("Xcode")
            << "Xcode"
            << QStringList{newWindow("Xcode"),
                           "New Project: tell application \"Xcode\"\n    activate\n    delay 0.5\n    tell application "
                           "\"System Events\" to keystroke \"N\" using {command down, shift down}\nend tell"};
        QTest::newRow("quote in a name stays inside the string")
            << "Evil\" to do shell script \"touch /tmp/owned\" --"
            << QStringList{"New Window: tell application \"Evil\\\" to do shell script \\\"touch /tmp/owned\\\" --\" to make new window"};
        QTest::newRow("backslash cannot end the string early")
            << "A\\\" & (do shell script \"id\") & \""
            << QStringList{"New Window: tell application \"A\\\\\\\" & (do shell script \\\"id\\\") & \\\"\" to make new window"};
    }

    void menuTable()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, actions);
        QCOMPARE(describe(quickActions(name)), actions);
    }

    void performingActions()
    {
        FakeScriptRunner scripts;
        FakeWorkspace workspace;
        const QuickActionServices services{scripts, workspace};
        for (const QuickAction &action : quickActions(QStringLiteral("Finder")))
            performQuickAction(action, services);
        QCOMPARE(scripts.scripts, QStringList{"tell application \"Finder\" to make new Finder window"});
        QCOMPARE(workspace.log, QStringList{"openUrl " + QUrl::fromLocalFile(QDir::homePath() + "/Downloads").toString()});
    }

    void openFileURL_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("localFile");

        QTest::newRow("home") << "~" << QDir::homePath();
        QTest::newRow("below home") << "~/Downloads" << QDir::homePath() + "/Downloads";
        QTest::newRow("characters that mean something in a URL") << "/tmp/a #1?x=%20" << "/tmp/a #1?x=%20";
    }

    void openFileURL()
    {
        QFETCH(QString, path);
        QFETCH(QString, localFile);
        FakeWorkspace workspace;
        ::openFileURL(path, workspace);
        QCOMPARE(workspace.log, QStringList{"openUrl " + QUrl::fromLocalFile(localFile).toString()});
    }

    void scriptRunnerStartsWithoutWaiting()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("fake-osascript"));
        const QString output = dir.filePath(QStringLiteral("arguments"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n").arg(output).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        DetachedScriptRunner(program).runOsascript(QStringLiteral("tell application \"A\"\nend tell"));
        QTRY_VERIFY(QFile::exists(output));
        QFile arguments(output);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        QCOMPARE(arguments.readAll(), QByteArray("-e\ntell application \"A\"\nend tell\n"));

        // No such program: nothing happens, nothing is left behind.
        DetachedScriptRunner(dir.filePath(QStringLiteral("missing"))).runOsascript(QStringLiteral("beep"));
        QCOMPARE(zombieChildren(), QStringList());
    }
};

VANTREL_TEST(QuickActionsTest)
#include "QuickActionsTest.moc"
