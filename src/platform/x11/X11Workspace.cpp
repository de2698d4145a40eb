#include "platform/x11/X11Workspace.h"

#include "platform/IconTheme.h"
#include "platform/x11/X11Connection.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTimer>

#include <xcb/xcb_icccm.h>

#include <cstdlib>
#include <memory>

// One managed top-level window and what the workspace needs to know of it.
struct X11Workspace::Client {
    xcb_window_t window = XCB_WINDOW_NONE;
    qint64 processId = 0;
    QString instance;
    QString windowClass;
    // A normal or dialog window that wants to be in a task list.
    bool listed = false;
    bool hidden = false;
};

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T *pointer)
{
    return Reply<T>(pointer, &std::free);
}

bool hasAtom(const xcb_atom_t *atoms, uint32_t count, xcb_atom_t wanted)
{
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The entry's Icon: a file when the path is absolute, else a name in the icon theme.
QIcon iconOf(const DesktopEntry &entry)
{
    if (entry.icon.isEmpty())
        return {};
    IconTheme::ensureLoaded();
    return QFileInfo(entry.icon).isAbsolute() ? QIcon(entry.icon) : QIcon::fromTheme(entry.icon);
}

} // namespace

X11Workspace::X11Workspace()
    : X11Workspace(X11Connection::shared(), DesktopEntries())
{
}

X11Workspace::X11Workspace(X11Connection *connection, DesktopEntries entries)
    : m_connection(connection)
    , m_entries(std::move(entries))
{
    if (!m_connection)
        return;
    connect(m_connection, &X11Connection::eventReceived, this, &X11Workspace::onEvent);
    m_connection->selectRootEvents(XCB_EVENT_MASK_PROPERTY_CHANGE);
}

void X11Workspace::onEvent(const xcb_generic_event_t *event)
{
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    xcb_ewmh_connection_t *ewmh = m_connection->ewmh();
    if (notify->window == m_connection->root()
        && (notify->atom == ewmh->_NET_CLIENT_LIST || notify->atom == ewmh->_NET_ACTIVE_WINDOW))
        emit applicationsChanged();
}

QList<X11Workspace::Client> X11Workspace::clients() const
{
    if (!m_connection)
        return {};
    xcb_connection_t *connection = m_connection->connection();
    xcb_ewmh_connection_t *ewmh = m_connection->ewmh();

    xcb_ewmh_get_windows_reply_t list;
    if (!xcb_ewmh_get_client_list_reply(ewmh, xcb_ewmh_get_client_list(ewmh, m_connection->screenNumber()), &list,
                                        nullptr))
        return {};
    const QList<xcb_window_t> windows(list.windows, list.windows + list.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&list);

    // Ask for everything first, then collect the replies: one round trip in all.
    struct Cookies {
        xcb_get_property_cookie_t pid, type, state, wmClass;
    };
    QList<Cookies> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t window : windows) {
        cookies << Cookies{xcb_ewmh_get_wm_pid(ewmh, window), xcb_ewmh_get_wm_window_type(ewmh, window),
                           xcb_ewmh_get_wm_state(ewmh, window), xcb_icccm_get_wm_class(connection, window)};
    }

    QList<Client> result;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        Client client;
        client.window = windows[i];
        uint32_t pid = 0;
        if (xcb_ewmh_get_wm_pid_reply(ewmh, cookies[i].pid, &pid, nullptr))
            client.processId = pid;

        bool normal = true;
        xcb_ewmh_get_atoms_reply_t atoms;
        if (xcb_ewmh_get_wm_window_type_reply(ewmh, cookies[i].type, &atoms, nullptr)) {
            normal = hasAtom(atoms.atoms, atoms.atoms_len, ewmh->_NET_WM_WINDOW_TYPE_NORMAL)
                || hasAtom(atoms.atoms, atoms.atoms_len, ewmh->_NET_WM_WINDOW_TYPE_DIALOG);
            xcb_ewmh_get_atoms_reply_wipe(&atoms);
        }
        bool skipTaskbar = false;
        if (xcb_ewmh_get_wm_state_reply(ewmh, cookies[i].state, &atoms, nullptr)) {
            client.hidden = hasAtom(atoms.atoms, atoms.atoms_len, ewmh->_NET_WM_STATE_HIDDEN);
            skipTaskbar = hasAtom(atoms.atoms, atoms.atoms_len, ewmh->_NET_WM_STATE_SKIP_TASKBAR);
            xcb_ewmh_get_atoms_reply_wipe(&atoms);
        }
        client.listed = normal && !skipTaskbar;

        xcb_icccm_get_wm_class_reply_t wmClass;
        if (xcb_icccm_get_wm_class_reply(connection, cookies[i].wmClass, &wmClass, nullptr)) {
            client.instance = QString::fromLocal8Bit(wmClass.instance_name);
            client.windowClass = QString::fromLocal8Bit(wmClass.class_name);
            xcb_icccm_get_wm_class_reply_wipe(&wmClass);
        }
        result << client;
    }
    m_connection->dispatchQueuedEvents();
    return result;
}

RunningApplication X11Workspace::applicationOf(const Client &client, bool regular, bool hidden) const
{
    RunningApplication app;
    app.processId = client.processId;
    app.hidden = hidden;
    app.activationPolicy =
        regular ? RunningApplication::ActivationPolicy::Regular : RunningApplication::ActivationPolicy::Accessory;

    QString iconKey;
    QIcon themeIcon;
    if (const auto entry = m_entries.forWindowClass(client.instance, client.windowClass)) {
        app.localizedName = entry->name;
        app.bundleIdentifier = entry->id;
        app.bundlePath = entry->path;
        iconKey = QStringLiteral("entry:") + entry->id;
        if (!m_icons.contains(iconKey))
            themeIcon = iconOf(*entry);
    } else {
        const QString name = client.windowClass.isEmpty() ? client.instance : client.windowClass;
        if (!name.isEmpty())
            app.localizedName = name;
        iconKey = QStringLiteral("class:") + name;
    }
    if (!m_icons.contains(iconKey)) {
        const QIcon icon = themeIcon.isNull() ? windowIcon(client.window) : themeIcon;
        // An application whose icon cannot be had yet is asked again next time.
        if (icon.isNull())
            return app;
        m_icons.insert(iconKey, icon);
    }
    app.icon = m_icons.value(iconKey);
    return app;
}

QList<X11Workspace::Group> X11Workspace::groups() const
{
    const QList<Client> all = clients();
    QList<QPair<QString, QList<Client>>> byKey;
    for (const Client &client : all) {
        // Both WM_CLASS texts: clients that do not tell their process (no
        // _NET_WM_PID) share the id 0 and are told apart by their class alone.
        const QString key = QString::number(client.processId) + QLatin1Char('/') + client.instance + QLatin1Char('/')
            + client.windowClass;
        auto it = std::find_if(byKey.begin(), byKey.end(), [&](const auto &pair) { return pair.first == key; });
        if (it == byKey.end())
            byKey.append({key, {client}});
        else
            it->second << client;
    }
    QList<Group> result;
    for (const auto &[key, members] : byKey) {
        const bool regular = std::any_of(members.cbegin(), members.cend(), [](const Client &c) { return c.listed; });
        const bool hidden = std::all_of(members.cbegin(), members.cend(), [](const Client &c) { return c.hidden; });
        Group group{applicationOf(members.constFirst(), regular, hidden), {}};
        for (const Client &client : members)
            group.windows << client.window;
        result << group;
    }
    return result;
}

QList<RunningApplication> X11Workspace::runningApplications() const
{
    QList<RunningApplication> apps;
    for (const Group &group : groups())
        apps << group.app;
    return apps;
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() const
{
    if (!m_connection)
        return std::nullopt;
    xcb_ewmh_connection_t *ewmh = m_connection->ewmh();
    xcb_window_t active = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(ewmh, xcb_ewmh_get_active_window(ewmh, m_connection->screenNumber()),
                                          &active, nullptr))
        return std::nullopt;
    for (const Group &group : groups()) {
        if (group.windows.contains(active))
            return group.app;
    }
    return std::nullopt;
}

std::optional<X11Workspace::Group> X11Workspace::groupOf(const RunningApplication &app) const
{
    for (const Group &group : groups()) {
        if (group.app.processId == app.processId && group.app.localizedName == app.localizedName
            && group.app.bundleIdentifier == app.bundleIdentifier)
            return group;
    }
    return std::nullopt;
}

QIcon X11Workspace::windowIcon(xcb_window_t window) const
{
    xcb_ewmh_connection_t *ewmh = m_connection->ewmh();
    xcb_ewmh_get_wm_icon_reply_t icons;
    if (!xcb_ewmh_get_wm_icon_reply(ewmh, xcb_ewmh_get_wm_icon(ewmh, window), &icons, nullptr))
        return {};
    QIcon icon;
    for (xcb_ewmh_wm_icon_iterator_t it = xcb_ewmh_get_wm_icon_iterator(&icons); it.rem > 0;
         xcb_ewmh_get_wm_icon_next(&it)) {
        if (it.width == 0 || it.height == 0 || it.width > 1024 || it.height > 1024)
            continue;
        QImage image(int(it.width), int(it.height), QImage::Format_ARGB32);
        for (uint32_t y = 0; y < it.height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
            std::copy_n(it.data + y * it.width, it.width, line);
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    xcb_ewmh_get_wm_icon_reply_wipe(&icons);
    return icon;
}

void X11Workspace::activateWindow(xcb_window_t window)
{
    // Source 2: a request on the user's behalf, which window managers honour.
    xcb_ewmh_request_change_active_window(m_connection->ewmh(), m_connection->screenNumber(), window,
                                          XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_WINDOW_NONE);
}

bool X11Workspace::activate(const RunningApplication &app)
{
    const auto group = groupOf(app);
    if (!group)
        return false;
    activateWindow(group->windows.constLast());
    m_connection->flush();
    return true;
}

bool X11Workspace::hide(const RunningApplication &app)
{
    const auto group = groupOf(app);
    if (!group)
        return false;
    const xcb_atom_t changeState = m_connection->atom("WM_CHANGE_STATE");
    for (xcb_window_t window : group->windows) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = changeState;
        message.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
        xcb_send_event(m_connection->connection(), 0, m_connection->root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    }
    m_connection->flush();
    return true;
}

bool X11Workspace::unhide(const RunningApplication &app)
{
    const auto group = groupOf(app);
    if (!group)
        return false;
    for (xcb_window_t window : group->windows)
        activateWindow(window);
    m_connection->flush();
    return true;
}

bool X11Workspace::terminate(const RunningApplication &app)
{
    const auto group = groupOf(app);
    if (!group)
        return false;
    for (xcb_window_t window : group->windows) {
        xcb_ewmh_request_close_window(m_connection->ewmh(), m_connection->screenNumber(), window, XCB_CURRENT_TIME,
                                      XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    }
    m_connection->flush();
    return true;
}

bool X11Workspace::start(const DesktopEntry &entry)
{
    QStringList arguments = entry.commandLine();
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments, entry.workingDirectory);
}

bool X11Workspace::launch(const QString &bundleIdentifier)
{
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
    return QDesktopServices::openUrl(url);
}

void X11Workspace::revealInFileManager(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    QStringList uris;
    for (const QString &path : paths)
        uris << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Without a file manager that selects files, its folder is opened instead.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(paths.constFirst()).absolutePath());
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, folder] {
        if (watcher->isError())
            QDesktopServices::openUrl(folder);
        watcher->deleteLater();
    });
}

QIcon X11Workspace::iconForFile(const QString &path) const
{
    if (path.endsWith(QStringLiteral(".desktop"))) {
        if (const auto entry = m_entries.byPath(path)) {
            if (const QIcon icon = iconOf(*entry); !icon.isNull())
                return icon;
        }
    }
    return QFileIconProvider().icon(QFileInfo(path));
}
