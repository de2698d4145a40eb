/*
 * Gathers the X11 clients and the compositor's toplevels into running applications and keeps that
 * list current. Clients and toplevels are grouped by the desktop entry they match, or else by
 * their class name. Groups are rebuilt on every change of either list, and applicationsChanged is
 * emitted only when the applications or the frontmost one differ. Activating, hiding and closing
 * an application act on every window and toplevel of its group. Starting programs, opening paths
 * and URLs, revealing files and file icons go through the desktop entries, the URL opener and the
 * session bus.
 */
#include "platform/x11/X11Workspace.h"

#include "platform/look/IconTheme.h"
#include "platform/x11/X11ClientConnection.h"
#include "platform/x11/X11ClientList.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace {

// The file names of the executable and the first argument of a process.
QStringList programsOfClient(qint64 processId)
{
    // A process id of zero or less gives no programs.
    if (processId <= 0)
        return {};
    const QString process = QStringLiteral("/proc/%1/").arg(processId);
    // When the link cannot be read, the empty name is dropped below.
    QStringList programs { QFileInfo(QFileInfo(process + QStringLiteral("exe")).symLinkTarget()).fileName() };
    QFile commandLine(process + QStringLiteral("cmdline"));
    if (commandLine.open(QIODevice::ReadOnly)) {
        // Only the first 4096 bytes are read. The arguments are separated by NULs, so the text up
        // to the first one is the program; with no NUL, indexOf gives -1 and left keeps the whole
        // read.
        const QByteArray arguments = commandLine.read(4096);
        programs << QFileInfo(QString::fromLocal8Bit(arguments.left(arguments.indexOf('\0')))).fileName();
    }
    programs.removeAll(QString());
    programs.removeDuplicates();
    return programs;
}

// The compositor lists Xwayland's windows among its toplevels. Each X11
// client stands for one toplevel of its process, where both tell theirs,
// else for one whose app id is its WM_CLASS, as wlroots compositors name
// them; the toplevels left are the compositor's Wayland clients'.
QList<Toplevel> waylandClientsOnly(QList<Toplevel> toplevels, const QList<X11Client> &clients)
{
    // Each client removes at most one toplevel, the first that matches. Two X11 clients of process
    // 42 remove two toplevels of process 42.
    for (const X11Client &client : clients) {
        const auto same = std::find_if(toplevels.cbegin(), toplevels.cend(), [&client](const Toplevel &toplevel) {
            if (toplevel.processId > 0 && client.processId > 0)
                return toplevel.processId == client.processId;
            return !client.windowClass.isEmpty()
                && toplevel.appId.compare(client.windowClass, Qt::CaseInsensitive) == 0;
        });
        if (same != toplevels.cend())
            toplevels.erase(same);
    }
    return toplevels;
}

} // namespace

// m_clients and m_toplevels may be null. The refresh at the end fills the groups before anyone
// asks for them.
X11Workspace::X11Workspace(X11ClientList *clients, DesktopEntries entries, std::unique_ptr<ToplevelList> toplevels)
    : m_clients(clients)
    , m_toplevels(std::move(toplevels))
    , m_entries(std::move(entries))
    , m_folders(m_entries.folders(), IconTheme::searchFolders())
{
    connect(&m_folders, &ApplicationFoldersWatcher::changed, this, &X11Workspace::applicationFoldersChanged);
    if (m_clients)
        connect(m_clients, &X11ClientList::changed, this, &X11Workspace::refresh);
    if (m_toplevels)
        connect(m_toplevels.get(), &ToplevelList::changed, this, &X11Workspace::refresh);
    refresh();
}

void X11Workspace::refresh()
{
    QList<Group> groups = this->groups();
    // A Wayland client's window is active while no X11 window is.
    std::optional<RunningApplication> frontmost;
    // Where several groups are active, the last of them in the list becomes frontmost.
    for (const Group &group : std::as_const(groups)) {
        const bool active = (m_clients && group.windows.contains(m_clients->activeWindow()))
            || std::any_of(group.toplevels.cbegin(), group.toplevels.cend(),
                           [](const Toplevel &toplevel) { return toplevel.activated; });
        if (active)
            frontmost = group.app;
    }
    const auto appsOf = [](const QList<Group> &list) {
        QList<RunningApplication> apps;
        for (const Group &group : list)
            apps << group.app;
        return apps;
    };
    // The groups are replaced even when nothing reportable changed, so their windows and toplevels
    // stay current without a signal.
    const bool changed = appsOf(groups) != appsOf(m_groups) || frontmost != m_frontmost;
    m_groups = std::move(groups);
    m_frontmost = std::move(frontmost);
    if (changed)
        emit applicationsChanged();
}

// An application installed or removed, or an icon: running applications are
// matched with their entries, and their icons looked up, afresh.
void X11Workspace::applicationFoldersChanged()
{
    // The icon cache is cleared before the refresh so that iconOf looks every icon up again
    // through the reloaded theme.
    m_entries.reload();
    IconTheme::reload();
    m_icons.clear();
    refresh();
}

QList<X11Workspace::Group> X11Workspace::groups()
{
    QList<Group> groups;
    QHash<QString, std::optional<DesktopEntry>> entries;
    // A matched entry gives the key "entry:" plus its id, otherwise "class:" plus the name, and a
    // lookup with the same key joins the existing group. Two windows of class foo with no entry
    // share "class:foo". A new group starts as an accessory and hidden; any listed member makes it
    // regular, and it stays hidden only while every member is hidden or minimised.
    const auto groupFor = [this, &groups, &entries](const WindowIdentity &identity, const QString &name) -> Group & {
        const std::optional<DesktopEntry> entry = m_entries.forWindow(identity);
        const QString key = entry ? QStringLiteral("entry:") + entry->id : QStringLiteral("class:") + name;
        const auto group = std::find_if(groups.begin(), groups.end(), [&key](const Group &g) { return g.key == key; });
        if (group != groups.end())
            return *group;
        Group made{key, {}, {}, {}};
        if (entry) {
            made.app.localizedName = entry->name;
            made.app.bundleIdentifier = entry->id;
            made.app.bundlePath = entry->path;
        } else if (!name.isEmpty()) {
            made.app.localizedName = name;
        }
        made.app.activationPolicy = RunningApplication::ActivationPolicy::Accessory;
        made.app.hidden = true;
        entries.insert(key, entry);
        groups.append(made);
        return groups.last();
    };
    // A process's programs are read once while it has windows.
    QHash<qint64, QStringList> programs;
    // Programs found in the last refresh are reused. m_programs is then replaced with only the
    // processes seen this time, so ended processes drop out.
    const auto programsOfProcess = [this, &programs](qint64 processId) {
        if (!programs.contains(processId))
            programs.insert(processId, m_programs.contains(processId) ? m_programs.value(processId)
                                                                      : programsOfClient(processId));
        return programs.value(processId);
    };

    const QList<X11Client> clients = m_clients ? m_clients->clients() : QList<X11Client>();
    for (const X11Client &client : clients) {
        // Reached only when m_clients is set, since otherwise there are no clients.
        const X11Atoms &atoms = m_clients->atoms();
        Group &group = groupFor({client.applicationId, client.desktopFile, client.instance, client.windowClass,
                                programsOfProcess(client.processId)},
                               client.windowClass.isEmpty() ? client.instance : client.windowClass);
        group.windows << client.window;
        if (client.isListed(atoms))
            group.app.activationPolicy = RunningApplication::ActivationPolicy::Regular;
        group.app.hidden = group.app.hidden && client.isHidden(atoms);
    }
    // An app id plays both the application id and the WM_CLASS of an X11 window.
    const QList<Toplevel> toplevels = m_toplevels ? m_toplevels->toplevels() : QList<Toplevel>();
    // Toplevels already stood for by an X11 client are left out, so no application is counted
    // twice.
    for (const Toplevel &toplevel : waylandClientsOnly(toplevels, clients)) {
        Group &group
            = groupFor({toplevel.appId, {}, {}, toplevel.appId, programsOfProcess(toplevel.processId)}, toplevel.appId);
        group.toplevels << toplevel;
        if (toplevel.listed)
            group.app.activationPolicy = RunningApplication::ActivationPolicy::Regular;
        group.app.hidden = group.app.hidden && toplevel.minimised;
    }

    m_programs = std::move(programs);
    const QList<xcb_window_t> recent = m_clients ? m_clients->recentlyActive() : QList<xcb_window_t>();
    const QList<quint32> recentToplevels = m_toplevels ? m_toplevels->recentlyActive() : QList<quint32>();
    // A window missing from the recent list has index -1 and sorts before every listed one.
    for (Group &group : groups) {
        std::sort(group.windows.begin(), group.windows.end(),
                  [&recent](xcb_window_t a, xcb_window_t b) { return recent.indexOf(a) < recent.indexOf(b); });
        std::sort(group.toplevels.begin(), group.toplevels.end(),
                  [&recentToplevels](const Toplevel &a, const Toplevel &b) {
                      return recentToplevels.indexOf(a.id) < recentToplevels.indexOf(b.id);
                  });
        // Every group holds at least one window or toplevel, since one is added as the group is
        // made. The first window after the sort is preferred over the first toplevel.
        group.app.processId = group.windows.isEmpty() ? group.toplevels.constFirst().processId
                                                      : m_clients->client(group.windows.constFirst())->processId;
        group.app.icon = iconOf(group, entries.value(group.key));
    }
    return groups;
}

QIcon X11Workspace::iconOf(const Group &group, const std::optional<DesktopEntry> &entry)
{
    // The entry's themed icon comes first, then the first non-null icon among the group's windows,
    // in order.
    if (const auto it = m_icons.constFind(group.key); it != m_icons.constEnd())
        return *it;
    QIcon icon = entry ? IconTheme::iconFor(entry->icon) : QIcon();
    for (qsizetype i = 0; m_clients && icon.isNull() && i < group.windows.size(); ++i)
        icon = m_clients->icon(group.windows.at(i));
    // An application whose icon cannot be had yet is asked again when its windows change.
    if (!icon.isNull())
        m_icons.insert(group.key, icon);
    return icon;
}

QList<RunningApplication> X11Workspace::runningApplications() const
{
    QList<RunningApplication> apps;
    apps.reserve(m_groups.size());
    for (const Group &group : m_groups)
        apps << group.app;
    return apps;
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() const
{
    return m_frontmost;
}

// An application is its group of windows: the process id of the most recently
// active window changes, the name and identifier do not.
const X11Workspace::Group *X11Workspace::groupOf(const RunningApplication &app) const
{
    // When two groups share a name and identifier, the first is taken.
    for (const Group &group : m_groups) {
        if (group.app.localizedName == app.localizedName && group.app.bundleIdentifier == app.bundleIdentifier)
            return &group;
    }
    return nullptr;
}

bool X11Workspace::activate(const RunningApplication &app)
{
    const Group *group = groupOf(app);
    if (!group)
        return false;
    // Each activation raises its window above the one before.
    for (auto it = group->windows.crbegin(); it != group->windows.crend(); ++it)
        m_clients->connection().activate(*it);
    for (auto it = group->toplevels.crbegin(); it != group->toplevels.crend(); ++it)
        m_toplevels->activate(it->id);
    return true;
}

bool X11Workspace::hide(const RunningApplication &app)
{
    const Group *group = groupOf(app);
    if (!group)
        return false;
    // Returns true once the group is found, whatever the window manager does with the requests.
    for (const xcb_window_t window : group->windows)
        m_clients->connection().iconify(window);
    for (const Toplevel &toplevel : group->toplevels)
        m_toplevels->minimise(toplevel.id);
    return true;
}

bool X11Workspace::unhide(const RunningApplication &app)
{
    return activate(app);
}

bool X11Workspace::terminate(const RunningApplication &app)
{
    const Group *group = groupOf(app);
    if (!group)
        return false;
    // These only ask the windows to close; their processes are not killed.
    for (const xcb_window_t window : group->windows)
        m_clients->connection().close(window);
    for (const Toplevel &toplevel : group->toplevels)
        m_toplevels->close(toplevel.id);
    return true;
}

bool X11Workspace::start(const DesktopEntry &entry)
{
    // The first word is the program and the rest are its arguments; an entry with no command
    // fails.
    QStringList arguments = entry.commandLine();
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments, entry.workingDirectory);
}

bool X11Workspace::launch(const QString &bundleIdentifier)
{
    // An application already running is brought forward instead of being started a second time.
    for (const RunningApplication &app : runningApplications()) {
        if (app.bundleIdentifier == bundleIdentifier)
            return activate(app);
    }
    const auto entry = m_entries.byId(bundleIdentifier);
    return entry && start(*entry);
}

void X11Workspace::openApplication(const QString &path, Completion completion)
{
    QString error;
    bool running = false;
    // Only the first application at the path is tried. If its activation fails, the entry is
    // started instead.
    for (const RunningApplication &app : runningApplications()) {
        if (app.bundlePath && QFileInfo(*app.bundlePath) == QFileInfo(path)) {
            running = activate(app);
            break;
        }
    }
    if (!running) {
        const auto entry = m_entries.byPath(path);
        if (!entry)
            error = QStringLiteral("The file \"%1\" is not an application.").arg(QFileInfo(path).fileName());
        else if (!start(*entry))
            error = QStringLiteral("The application \"%1\" could not be started.").arg(entry->name);
    }
    // Completions arrive later, as the launch itself finishes on its own.
    QTimer::singleShot(0, this, [completion, error] {
        if (completion)
            completion(error);
    });
}

bool X11Workspace::openUrl(const QUrl &url)
{
    return m_opener.open(url);
}

void X11Workspace::revealInFileManager(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    QStringList uris;
    for (const QString &path : paths)
        uris << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    // The second argument of ShowItems is the startup id, left empty here.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Without a file manager that selects files, its folder is opened instead.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(paths.constFirst()).absolutePath());
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    // The call does not block. The watcher is deleted on success and on error alike.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, folder] {
        if (watcher->isError())
            m_opener.open(folder);
        watcher->deleteLater();
    });
}

QIcon X11Workspace::iconForFile(const QString &path) const
{
    // Only a .desktop file that has an entry with a themed icon gets that icon; everything else
    // gets the generic file icon.
    if (path.endsWith(QStringLiteral(".desktop"))) {
        if (const auto entry = m_entries.byPath(path)) {
            if (const QIcon icon = IconTheme::iconFor(entry->icon); !icon.isNull())
                return icon;
        }
    }
    return QFileIconProvider().icon(QFileInfo(path));
}
