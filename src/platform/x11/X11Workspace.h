#pragma once

#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/ToplevelList.h"
#include "platform/desktop/Workspace.h"
#include "platform/xdg/ApplicationFoldersWatcher.h"
#include "platform/xdg/DesktopEntries.h"

#include <QHash>

#include <xcb/xcb.h>

#include <memory>

class X11ClientList;

// The other applications of an X11 desktop. One application is the set of
// managed windows that map to one desktop entry (by WM_CLASS), or that share
// one WM_CLASS where no entry matches: twenty terminals are one application.
// The answers come from the client list, recomputed when it changes, so
// asking costs no round trip. Without a display the list is empty, and
// applications can still be started from their desktop entries.
// In a Wayland session the compositor's own window list, where it offers
// one, adds the windows of its Wayland clients to Xwayland's, grouped alike
// (by app id), and each window is acted on through the list it came from.
class X11Workspace : public Workspace {
    Q_OBJECT
public:
    // `clients` may be null: no display; `toplevels` too: no compositor's list.
    X11Workspace(X11ClientList *clients, DesktopEntries entries, std::unique_ptr<ToplevelList> toplevels = {});

    QList<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    QList<InstalledApplication> installedApplications() const override { return InstalledApplication::all(); }
    bool launch(const QString &bundleIdentifier) override;
    void openApplication(const QString &path, Completion completion) override;
    // Raises every window of the application, the most recently active on top.
    bool activate(const RunningApplication &app) override;
    bool hide(const RunningApplication &app) override;
    bool unhide(const RunningApplication &app) override;
    bool terminate(const RunningApplication &app) override;
    bool openUrl(const QUrl &url) override;
    void revealInFileManager(const QStringList &paths) override;
    QIcon iconForFile(const QString &path) const override;

private:
    struct Group {
        QString key;
        RunningApplication app;
        // The most recently active first.
        QList<xcb_window_t> windows;
        // The compositor's toplevels that are not Xwayland's, the most recently active first.
        QList<Toplevel> toplevels;
    };

    void refresh();
    void applicationFoldersChanged();
    QList<Group> groups();
    QIcon iconOf(const Group &group, const std::optional<DesktopEntry> &entry);
    const Group *groupOf(const RunningApplication &app) const;
    bool start(const DesktopEntry &entry);

    X11ClientList *m_clients;
    std::unique_ptr<ToplevelList> m_toplevels;
    mutable DesktopEntries m_entries;
    DesktopOpener m_opener;
    ApplicationFoldersWatcher m_folders;
    // One icon object per application, so equal applications stay equal.
    QHash<QString, QIcon> m_icons;
    // The programs of each process with windows, by process id.
    QHash<qint64, QStringList> m_programs;
    QList<Group> m_groups;
    std::optional<RunningApplication> m_frontmost;
};
