/*
 * Carries out a script command for a named application. Each run looks up that application's
 * desktop entry afresh by its shown name. Window and action commands start the entry's command
 * lines detached, in the entry's working folder. Media commands are passed to the player list, and
 * the folder command starts the entry in the home folder. A command whose entry, action or player
 * is missing does nothing.
 */
#include "platform/desktop/DesktopScriptRunner.h"

#include "platform/desktop/MprisPlayers.h"
#include "platform/xdg/DesktopEntries.h"

#include <QDBusConnection>
#include <QDir>
#include <QProcess>

namespace {

bool startDetached(QStringList commandLine, const QString &workingDirectory)
{
    // An empty command line starts nothing.
    if (commandLine.isEmpty())
        return false;
    // The first element is the program and the rest are its arguments.
    const QString program = commandLine.takeFirst();
    return QProcess::startDetached(program, commandLine, workingDirectory);
}

} // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::createDesktop()
{
    return std::make_unique<DesktopScriptRunner>(DesktopEntries::standardFolders(),
                                                 std::make_unique<MprisPlayers>(QDBusConnection::sessionBus()),
                                                 QDir::homePath());
}

DesktopScriptRunner::DesktopScriptRunner(QStringList applicationFolders, std::unique_ptr<MediaPlayers> players,
                                         QString home)
    : m_applicationFolders(std::move(applicationFolders)), m_players(std::move(players)), m_home(std::move(home))
{
}

void DesktopScriptRunner::run(const ScriptCommand &command)
{
    const std::optional<DesktopEntry> entry = entryNamed(command.application);
    switch (command.kind) {
    case ScriptCommand::Kind::NewWindow:
        if (!entry)
            return;
        // Most programs open a new window when started again.
        startDetached(entry->actionExecs.contains(QStringLiteral("new-window"))
                          ? entry->actionCommandLine(QStringLiteral("new-window"))
                          : entry->commandLine(),
                      entry->workingDirectory);
        return;
    case ScriptCommand::Kind::DesktopAction:
        if (!entry)
            return;
        // The first action, in the command's order, that the entry defines is started; any later
        // ones are ignored.
        for (const QString &action : command.desktopActions) {
            if (entry->actionExecs.contains(action)) {
                startDetached(entry->actionCommandLine(action), entry->workingDirectory);
                return;
            }
        }
        return;
    case ScriptCommand::Kind::PlayPause:
    case ScriptCommand::Kind::NextTrack:
    case ScriptCommand::Kind::PreviousTrack: {
        if (!m_players)
            return;
        const MediaPlayers::Command media = command.kind == ScriptCommand::Kind::PlayPause ? MediaPlayers::Command::PlayPause
            : command.kind == ScriptCommand::Kind::NextTrack                               ? MediaPlayers::Command::Next
                                                                                           : MediaPlayers::Command::Previous;
        // The player is addressed by the shown name and, when an entry was found, by its id as
        // well.
        QStringList names{command.application};
        if (entry)
            names << entry->id;
        m_players->send(media, names);
        return;
    }
    case ScriptCommand::Kind::OpenCurrentDirectory:
        // Which folder a file manager shows is not told on this desktop: the terminal opens at home.
        if (entry)
            startDetached(entry->commandLine(), m_home);
        return;
    }
}

std::optional<DesktopEntry> DesktopScriptRunner::entryNamed(const QString &name) const
{
    if (name.isEmpty())
        return std::nullopt;
    // The folders are read again on each lookup, with no cache.
    DesktopEntries entries(m_applicationFolders);
    std::optional<DesktopEntry> found;
    for (const DesktopEntry &entry : entries.all()) {
        if (entry.name != name)
            continue;
        // The first visible, available entry with the name wins at once; otherwise the first match
        // is kept. For example, with a hidden A and an available B of the same name, B is
        // returned; with only A, A is.
        if (!entry.noDisplay && entry.isAvailable())
            return entry;
        if (!found)
            found = entry;
    }
    return found;
}
