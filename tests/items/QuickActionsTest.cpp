/*
 * Tests the quick-action menu built for an application name, how its actions run, and how a local
 * path becomes the URL handed to the workspace. describeActions flattens each QuickAction into one
 * line so that menuTable can compare a whole menu against expected strings built by small lambdas
 * in menuTable_data. performingActions runs every action of one menu against a FakeScriptRunner
 * and a FakeWorkspace and checks what each of them recorded. openFileURL checks a leading tilde
 * and characters that carry meaning in a URL.
 */
#include "items/QuickActions.h"
#include "support/FakeScriptRunner.h"
#include "support/FakeWorkspace.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QTest>

namespace {

// Gives each ScriptCommand kind the short label used in the expected strings; a kind not listed
// here falls through to an empty label.
QString kindName(ScriptCommand::Kind kind)
{
    switch (kind) {
    case ScriptCommand::Kind::NewWindow: return QStringLiteral("new window");
    case ScriptCommand::Kind::DesktopAction: return QStringLiteral("desktop action");
    case ScriptCommand::Kind::PlayPause: return QStringLiteral("play/pause");
    case ScriptCommand::Kind::NextTrack: return QStringLiteral("next");
    case ScriptCommand::Kind::PreviousTrack: return QStringLiteral("previous");
    case ScriptCommand::Kind::OpenCurrentDirectory: return QStringLiteral("terminal here");
    }
    return {};
}

// Each action as "title: what of which application [desktop actions]", or
// "title -> path" for a folder.
QStringList describeActions(const QList<QuickAction> &actions)
{
    QStringList lines;
    for (const QuickAction &action : actions) {
        // A non-empty filePath marks an action that opens a folder, so its command is not
        // described at all.
        if (!action.filePath.isEmpty()) {
            lines << action.title + " -> " + action.filePath;
            continue;
        }
        QString line = action.title + ": " + kindName(action.command.kind) + " of " + action.command.application;
        // The bracketed list appears only when desktop actions are present, so a plain new-window
        // line ends at the application name.
        if (!action.command.desktopActions.isEmpty())
            line += " [" + action.command.desktopActions.join(QLatin1Char(' ')) + "]";
        lines << line;
    }
    return lines;
}

} // namespace

class QuickActionsTest : public QObject {
    Q_OBJECT
private slots:
    void menuTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("actions");

        // Every expected menu starts with this entry; a name the table does not know expects it
        // alone.
        const auto newWindow = [](const QString &name) { return "New Window: new window of " + name; };
        // %1 is filled with the application name by arg(), so one template serves every browser
        // row.
        const QString incognito = QStringLiteral("New Incognito Window: desktop action of %1 [new-private-window new-incognito-window]");
        const auto media = [&](const QString &name) {
            return QStringList{newWindow(name), "Play/Pause: play/pause of " + name, "Next Track: next of " + name,
                               "Previous Track: previous of " + name};
        };
        const QString email = QStringLiteral("New Email: desktop action of %1 [new-email new-message compose ComposeMessage]");
        const auto terminal = [&](const QString &name) {
            return QStringList{newWindow(name), "Open Current Directory: terminal here of " + name};
        };
        QTest::newRow("any other app") << "Safari" << QStringList{newWindow("Safari")};
        // This row and the next show that matching is exact: a lowercase name, or a longer name
        // that contains a known one, gets only the new-window entry.
        QTest::newRow("match is case-sensitive") << "google chrome" << QStringList{newWindow("google chrome")};
        QTest::newRow("match is whole name") << "Google Chrome Beta" << QStringList{newWindow("Google Chrome Beta")};
        QTest::newRow("browser") << "Arc" << QStringList{newWindow("Arc"), incognito.arg("Arc")};
        QTest::newRow("another browser") << "Brave Browser"
                                         << QStringList{newWindow("Brave Browser"), incognito.arg("Brave Browser")};
        QTest::newRow("Spotify") << "Spotify" << media("Spotify");
        QTest::newRow("Music") << "Music" << media("Music");
        // The folder action carries a tilde path, not a command, and describeActions prints it as
        // written, before any expansion.
        QTest::newRow("Finder") << "Finder" << QStringList{newWindow("Finder"), "Go to Downloads -> ~/Downloads"};
        QTest::newRow("Notes") << "Notes"
                               << QStringList{newWindow("Notes"), "New Note: desktop action of Notes [new-note]"};
        QTest::newRow("Mail") << "Mail" << QStringList{newWindow("Mail"), email.arg("Mail")};
        QTest::newRow("Spark Desktop") << "Spark Desktop"
                                       << QStringList{newWindow("Spark Desktop"), email.arg("Spark Desktop")};
        QTest::newRow("Terminal") << "Terminal" << terminal("Terminal");
        QTest::newRow("iTerm2") << "iTerm2" << terminal("iTerm2");
        QTest::newRow("Hyper") << "Hyper" << terminal("Hyper");
        QTest::newRow("Xcode") << "Xcode"
                               << QStringList{newWindow("Xcode"), "New Project: desktop action of Xcode [new-project]"};
    }

    void menuTable()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, actions);
        // The whole list is compared, so the order of entries matters as well as their text.
        QCOMPARE(describeActions(quickActions(name)), actions);
    }

    void performingActions()
    {
        FakeScriptRunner scripts;
        FakeWorkspace workspace;
        const QuickActionServices services{scripts, workspace};
        // Each action of the menu runs against the fakes: the new-window command reaches the
        // script runner and the folder action reaches the workspace.
        for (const QuickAction &action : quickActions(QStringLiteral("Finder")))
            performQuickAction(action, services);
        const ScriptCommand newWindow{ScriptCommand::Kind::NewWindow, QStringLiteral("Finder"), {}};
        QCOMPARE(scripts.commands, QList<ScriptCommand>{newWindow});
        // The tilde is expanded to the home directory before the path reaches openUrl, and the
        // workspace logs nothing else.
        QCOMPARE(workspace.log, QStringList{"openUrl " + QUrl::fromLocalFile(QDir::homePath() + "/Downloads").toString()});
    }

    void openFileURL_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("localFile");

        QTest::newRow("home") << "~" << QDir::homePath();
        QTest::newRow("below home") << "~/Downloads" << QDir::homePath() + "/Downloads";
        // '#', '?' and '%20' must stay part of the file name; QUrl::fromLocalFile encodes them, so
        // reading them as a fragment, a query or an escape would log a different URL.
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

};

VANTREL_TEST(QuickActionsTest)
#include "QuickActionsTest.moc"
