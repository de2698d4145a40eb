/*
 * Builds the quick-action menu for an application from its display name and carries out a chosen
 * entry. quickActions always puts a scripted New Window first and then appends the extras matched
 * on the name. performQuickAction then either opens the entry's folder through the Workspace or
 * hands its ScriptCommand to the ScriptRunner, choosing by whether filePath is empty.
 */
#include "items/QuickActions.h"

#include "platform/desktop/Workspace.h"
#include "platform/system/ScriptRunner.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

namespace {

using Kind = ScriptCommand::Kind;

// Names are matched exactly and case-sensitively, so an application named "Chrome" gets no
// incognito entry.
const QStringList browsers{QStringLiteral("Google Chrome"), QStringLiteral("Arc"), QStringLiteral("Microsoft Edge"),
                           QStringLiteral("Brave Browser")};
const QStringList terminals{QStringLiteral("Terminal"), QStringLiteral("iTerm2"), QStringLiteral("Hyper")};

QuickAction scripted(const QString &title, Kind kind, const QString &appName, const QStringList &desktopActions = {})
{
    // The empty third member is filePath, which keeps performQuickAction on the script path.
    return {title, ScriptCommand{kind, appName, desktopActions}, {}};
}

// The tests run in order and the first match returns, so a name yields at most one group of
// extras. A name that matches none gives an empty list.
QList<QuickAction> extraActions(const QString &appName)
{
    if (browsers.contains(appName)) {
        return {scripted(QStringLiteral("New Incognito Window"), Kind::DesktopAction, appName,
                         {QStringLiteral("new-private-window"), QStringLiteral("new-incognito-window")})};
    }
    if (appName == QStringLiteral("Spotify") || appName == QStringLiteral("Music")) {
        return {scripted(QStringLiteral("Play/Pause"), Kind::PlayPause, appName),
                scripted(QStringLiteral("Next Track"), Kind::NextTrack, appName),
                scripted(QStringLiteral("Previous Track"), Kind::PreviousTrack, appName)};
    }
    // This is the only entry without a script. Its command stays default, and its non-empty path
    // sends it to openFileURL.
    if (appName == QStringLiteral("Finder"))
        return {{QStringLiteral("Go to Downloads"), {}, QStringLiteral("~/Downloads")}};
    if (appName == QStringLiteral("Notes"))
        return {scripted(QStringLiteral("New Note"), Kind::DesktopAction, appName, {QStringLiteral("new-note")})};
    if (appName == QStringLiteral("Mail") || appName == QStringLiteral("Spark Desktop")) {
        return {scripted(QStringLiteral("New Email"), Kind::DesktopAction, appName,
                         {QStringLiteral("new-email"), QStringLiteral("new-message"), QStringLiteral("compose"),
                          QStringLiteral("ComposeMessage")})};
    }
    if (terminals.contains(appName))
        return {scripted(QStringLiteral("Open Current Directory"), Kind::OpenCurrentDirectory, appName)};
    if (appName == QStringLiteral("Xcode"))
        return {scripted(QStringLiteral("New Project"), Kind::DesktopAction, appName, {QStringLiteral("new-project")})};
    return {};
}

} // namespace

QList<QuickAction> quickActions(const QString &appName)
{
    // For example, "Spotify" yields four entries: New Window, Play/Pause, Next Track and Previous
    // Track.
    return QList<QuickAction>{scripted(QStringLiteral("New Window"), Kind::NewWindow, appName)} + extraActions(appName);
}

void performQuickAction(const QuickAction &action, const QuickActionServices &services)
{
    // A non-empty filePath wins even when a command is also set.
    if (!action.filePath.isEmpty())
        openFileURL(action.filePath, services.workspace);
    else
        services.scripts.run(action.command);
}

void openFileURL(const QString &path, Workspace &workspace)
{
    QString localPath = path;
    // Only a bare "~" or a "~/" prefix expands. "~user/x" and "a/~" are left unchanged.
    if (localPath == QStringLiteral("~") || localPath.startsWith(QStringLiteral("~/")))
        localPath.replace(0, 1, QDir::homePath());
    const QUrl url = QUrl::fromLocalFile(localPath);
    // An empty path gives an empty URL, so nothing is opened.
    if (url.isValid() && !url.isEmpty())
        workspace.openUrl(url);
}
