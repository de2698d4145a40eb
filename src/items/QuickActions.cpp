#include "items/QuickActions.h"

#include "platform/Platform.h"
#include "platform/desktop/Workspace.h"
#include "platform/system/ScriptRunner.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

namespace {

const QStringList browsers{QStringLiteral("Google Chrome"), QStringLiteral("Arc"), QStringLiteral("Microsoft Edge"),
                           QStringLiteral("Brave Browser")};

// Finder's current folder as a shell command, written as an AppleScript string.
const QString changeToFinderFolder = QStringLiteral(
    R"script("cd \"$(osascript -e 'tell application \\\"Finder\\\" to return POSIX path of (insertion location as alias)')\"")script");

QString joinLines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

QString tellApplication(const QString &appName, const QString &command)
{
    return QStringLiteral("tell application \"%1\" to %2").arg(appleScriptStringContent(appName), command);
}

QList<QuickAction> mediaActions(const QString &player)
{
    return {
        {QStringLiteral("Play/Pause"), tellApplication(player, QStringLiteral("playpause")), {}},
        {QStringLiteral("Next Track"), tellApplication(player, QStringLiteral("next track")), {}},
        {QStringLiteral("Previous Track"), tellApplication(player, QStringLiteral("previous track")), {}},
    };
}

QList<QuickAction> extraActions(const QString &appName)
{
    if (browsers.contains(appName))
        return {{QStringLiteral("New Incognito Window"), incognitoWindowScript(appName), {}}};
    if (appName == QStringLiteral("Spotify") || appName == QStringLiteral("Music"))
        return mediaActions(appName);
    if (appName == QStringLiteral("Finder"))
        return {{QStringLiteral("Go to Downloads"), {}, QStringLiteral("~/Downloads")}};
    if (appName == QStringLiteral("Notes"))
        return {{QStringLiteral("New Note"), tellApplication(appName, QStringLiteral("make new note")), {}}};
    if (appName == QStringLiteral("Mail") || appName == QStringLiteral("Spark Desktop"))
        return {{QStringLiteral("New Email"), tellApplication(appName, QStringLiteral("make new outgoing message")), {}}};
    if (!currentDirectoryScript(appName).isEmpty())
        return {{QStringLiteral("Open Current Directory"), currentDirectoryScript(appName), {}}};
    if (appName == QStringLiteral("Xcode")) {
        return {{QStringLiteral("New Project"),
                 joinLines({QStringLiteral("tell application \"Xcode\""), QStringLiteral("    activate"),
                            QStringLiteral("    delay 0.5"),
                            QStringLiteral("    tell application \"System Events\" to keystroke \"N\" using {command "
                                           "down, shift down}"),
                            QStringLiteral("end tell")}),
                 {}}};
    }
    return {};
}

} // namespace

QuickActionServices QuickActionServices::shared()
{
    return QuickActionServices{Platform::scriptRunner(), Platform::workspace()};
}

QList<QuickAction> quickActions(const QString &appName)
{
    return QList<QuickAction>{{QStringLiteral("New Window"), newWindowScript(appName), {}}} + extraActions(appName);
}

void performQuickAction(const QuickAction &action, const QuickActionServices &services)
{
    if (action.script.isEmpty())
        openFileURL(action.filePath, services.workspace);
    else
        runAppleScript(action.script, services.scripts);
}

QString newWindowScript(const QString &appName)
{
    if (appName == QStringLiteral("Finder"))
        return QStringLiteral("tell application \"Finder\" to make new Finder window");
    return tellApplication(appName, QStringLiteral("make new window"));
}

QString incognitoWindowScript(const QString &appName)
{
    if (!browsers.contains(appName))
        return {};
    return joinLines({tellApplication(appName, QStringLiteral("activate ")),
                      QStringLiteral(" tell application \"System Events\" to keystroke \"n\" using {command down, "
                                     "shift down}")});
}

QString currentDirectoryScript(const QString &appName)
{
    if (appName == QStringLiteral("Terminal")) {
        return joinLines({QStringLiteral("tell application \"Terminal\""),
                          QStringLiteral("    do script ") + changeToFinderFolder, QStringLiteral("end tell")});
    }
    if (appName == QStringLiteral("iTerm2")) {
        return joinLines({QStringLiteral("tell application \"iTerm\""),
                          QStringLiteral("    tell current session of current window"),
                          QStringLiteral("        write text ") + changeToFinderFolder, QStringLiteral("    end tell"),
                          QStringLiteral("end tell")});
    }
    if (appName == QStringLiteral("Hyper")) {
        return joinLines({QStringLiteral("tell application \"Hyper\""), QStringLiteral("    activate"),
                          QStringLiteral("    delay 0.2"), QStringLiteral("    tell application \"System Events\""),
                          QStringLiteral("        keystroke \"t\" using command down"),
                          QStringLiteral("        delay 0.1"), QStringLiteral("        keystroke ") + changeToFinderFolder,
                          QStringLiteral("        key code 36"), QStringLiteral("    end tell"),
                          QStringLiteral("end tell")});
    }
    return {};
}

QString appleScriptStringContent(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return escaped;
}

void runAppleScript(const QString &script, ScriptRunner &runner)
{
    runner.runOsascript(script);
}

void openFileURL(const QString &path, Workspace &workspace)
{
    QString localPath = path;
    if (localPath == QStringLiteral("~") || localPath.startsWith(QStringLiteral("~/")))
        localPath.replace(0, 1, QDir::homePath());
    const QUrl url = QUrl::fromLocalFile(localPath);
    if (url.isValid() && !url.isEmpty())
        workspace.openUrl(url);
}
