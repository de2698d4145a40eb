#pragma once

#include "platform/desktop/MediaPlayers.h"

#include <QDBusConnection>

// The players that offer MPRIS on a bus ("org.mpris.MediaPlayer2.<player>").
// A player is an application's when the rest of its bus name, its Identity
// or its DesktopEntry is one of the application's names, case aside.
class MprisPlayers : public MediaPlayers {
public:
    explicit MprisPlayers(QDBusConnection bus);

    bool send(Command command, const QStringList &names) override;

private:
    bool belongsTo(const QString &service, const QStringList &names) const;

    QDBusConnection m_bus;
};
