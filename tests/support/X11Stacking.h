#pragma once

#include "platform/desktop/RunningApplication.h"
#include "platform/desktop/Workspace.h"
#include "platform/x11/X11ClientList.h"
#include "platform/x11/X11Connection.h"

#include <QList>
#include <QString>

// What the tests of activation ask of the program's own X connection: the
// window manager's stacking order and the applications a workspace lists.
namespace X11Stacking {

inline X11ClientList &clientList()
{
    return X11Connection::shared()->clientList();
}

// Where `window` is in the window manager's stacking order, bottom-most first.
inline qsizetype stackingIndex(xcb_window_t window)
{
    return clientList().stacking().indexOf(window);
}

inline QList<RunningApplication> named(const Workspace &workspace, const QString &name)
{
    QList<RunningApplication> found;
    for (const RunningApplication &app : workspace.runningApplications()) {
        if (app.localizedName == name)
            found << app;
    }
    return found;
}

} // namespace X11Stacking
