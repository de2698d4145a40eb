#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

// An application the user can start from the desktop's menus: one desktop
// entry of the XDG application folders.
struct InstalledApplication {
    QString name;
    // The desktop-file id, which the workspace reports as the bundle identifier.
    QString identifier;
    // The desktop file, which the workspace reports as the bundle path.
    QString path;
    QIcon icon;

    // The application entries of `folders` that menus show (Type=Application,
    // neither Hidden nor NoDisplay, available on this desktop), by name. An
    // id found in an earlier folder hides the same id in later ones, so the
    // user's folder goes first.
    static QList<InstalledApplication> inFolders(const QStringList &folders);
    // Those of the XDG application folders.
    static QList<InstalledApplication> all();
};
