#pragma once

#include "platform/Workspace.h"
#include "platform/x11/DesktopEntries.h"

#include <QHash>

#include <xcb/xcb.h>

class X11Connection;

// The other applications of an X11 desktop, seen through EWMH: the managed
// windows of _NET_CLIENT_LIST grouped by process and WM_CLASS, each group
// matched to its desktop entry. Without a display the list is empty, and
// applications can still be started from their desktop entries.
class X11Workspace : public Workspace {
    Q_OBJECT
public:
    // The program's own display, if any, and the XDG application folders.
    X11Workspace();
    X11Workspace(X11Connection *connection, DesktopEntries entries);

    QList<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    QList<InstalledApplication> installedApplications() const override { return InstalledApplication::all(); }
    bool launch(const QString &bundleIdentifier) override;
    void openApplication(const QString &path, Completion completion) override;
    bool activate(const RunningApplication &app) override;
    bool hide(const RunningApplication &app) override;
    bool unhide(const RunningApplication &app) override;
    bool terminate(const RunningApplication &app) override;
    bool openUrl(const QUrl &url) override;
    void revealInFileManager(const QStringList &paths) override;
    QIcon iconForFile(const QString &path) const override;

private:
    struct Client;
    struct Group {
        RunningApplication app;
        QList<xcb_window_t> windows;
    };

    QList<Client> clients() const;
    QList<Group> groups() const;
    RunningApplication applicationOf(const Client &client, bool regular, bool hidden) const;
    std::optional<Group> groupOf(const RunningApplication &app) const;
    QIcon windowIcon(xcb_window_t window) const;
    void activateWindow(xcb_window_t window);
    bool start(const DesktopEntry &entry);
    void onEvent(const xcb_generic_event_t *event);

    X11Connection *m_connection;
    mutable DesktopEntries m_entries;
    // One icon object per application, so equal applications stay equal.
    mutable QHash<QString, QIcon> m_icons;
};
