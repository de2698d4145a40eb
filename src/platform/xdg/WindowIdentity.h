#pragma once

#include "platform/xdg/DesktopEntry.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What a window tells of the application it belongs to, as desktop docks
// read it: _GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE, the two texts of
// WM_CLASS and the program of its process (_NET_WM_PID).
struct WindowIdentity {
    QString applicationId;
    QString desktopFile;
    QString instance;
    QString windowClass;
    // The file names of the process's executable and of its first argument.
    QStringList programs;

    // A window known by its WM_CLASS alone.
    static WindowIdentity ofClass(const QString &instance, const QString &windowClass)
    {
        return { {}, {}, instance, windowClass, {} };
    }

    // The index in `entries` of the entry the window belongs to, the most
    // specific match first: the application id, the desktop file, then
    // StartupWMClass, the id and the id's last dotted part against the
    // class before the instance, then the program against TryExec or Exec.
    // Entries `usable` refuses are passed over; it is asked only of one that would match best so far.
    std::optional<qsizetype> matchIn(
        const QList<DesktopEntry> &entries, const std::function<bool(const DesktopEntry &)> &usable = {}) const;
};
