#pragma once

#include "platform/desktop/MediaPlayers.h"
#include "platform/system/ScriptRunner.h"
#include "platform/xdg/DesktopEntry.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Carries out the quick actions' scripts with the desktop's means: the
// application's desktop entry (its actions, its Exec) and its media player.
// Commands are started as argument lists, never through a shell.
class DesktopScriptRunner : public ScriptRunner {
public:
    // `applicationFolders` are searched for the application's entry, by the
    // name it shows; `players` may be null where there are none to reach.
    DesktopScriptRunner(QStringList applicationFolders, std::unique_ptr<MediaPlayers> players, QString home);

    void run(const ScriptCommand &command) override;

private:
    // The entry of the application named `name`, installed ones first; read
    // afresh, so that an application installed meanwhile is found.
    std::optional<DesktopEntry> entryNamed(const QString &name) const;

    QStringList m_applicationFolders;
    std::unique_ptr<MediaPlayers> m_players;
    QString m_home;
};
