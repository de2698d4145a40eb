#include "platform/desktopdock/plank/PlankDock.h"

#include "platform/desktopdock/DesktopEntryApps.h"
#include "platform/desktopdock/DesktopSession.h"

#include <gio/gio.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <ostream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char plankSchema[] = "net.launchpad.plank";
const char dockSchema[] = "net.launchpad.plank.dock.settings";
const char launcherGroup[] = "PlankDockItemPreferences";
const char itemsInterface[] = "net.launchpad.plank.Items";
// Item files the sync is making or retiring are hidden, which Plank skips,
// until the item list names them or no longer does.
const std::string newMark = ".vantrel-new-";
const std::string oldMark = ".vantrel-old-";

bool exists(const std::string &path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

std::vector<std::string> folderEntries(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir))
            names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The app of a launcher URL, keyed by its entry's path.
std::optional<PinnedApp> launcherAppOf(const std::string &url)
{
    const std::optional<std::string> file = DesktopEntryApps::desktopFile(url);
    return file ? DesktopEntryApps::ofFile(*file) : std::nullopt;
}

// The name of Plank's first enabled dock, the one kept in step; nothing
// without Plank's schemas or a usable name.
std::optional<std::string> firstDock()
{
    if (!GSettingsValues::hasSchema(plankSchema) || !GSettingsValues::hasSchema(dockSchema))
        return std::nullopt;
    const GSettingsValues plank(g_settings_new(plankSchema));
    const std::vector<std::string> docks = plank.strings("enabled-docks");
    if (docks.empty() || !DesktopEntryApps::plainFileName(docks.front()))
        return std::nullopt;
    return docks.front();
}

std::string configFolder()
{
    return std::string(g_get_user_config_dir()) + "/plank";
}

} // namespace

std::optional<FoundDesktopDock> PlankDock::find(const SessionBus &session)
{
    const std::optional<std::string> name = firstDock();
    if (!name)
        return std::nullopt;
    // Plank owns its application id, with the dock's name when it runs that dock alone.
    std::string busName;
    for (const std::string &candidate : { std::string(plankSchema), std::string(plankSchema) + '.' + *name }) {
        if (busName.empty() && session.owns(candidate))
            busName = candidate;
    }
    const bool running = !busName.empty();
    struct stat status;
    const bool configured = ::stat(configFolder().c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    if (!running && !configured)
        return std::nullopt;
    return FoundDesktopDock { running,
        std::make_unique<PlankDock>(*name, running ? session.connection() : nullptr, busName) };
}

std::vector<std::string> PlankDock::choiceFiles()
{
    return { configFolder() };
}

// One item of the dock: its file and, for an installed application, the app.
struct PlankDock::Item {
    std::string file;
    std::optional<PinnedApp> app;
};

PlankDock::PlankDock(const std::string &name, void *bus, std::string busName)
    : m_name(name)
    , m_launchers(configFolder() + '/' + name + "/launchers")
    , m_bus(bus ? g_object_ref(bus) : nullptr, [](void *connection) {
        if (connection)
            g_object_unref(connection);
    })
    , m_busName(std::move(busName))
    , m_settings(g_settings_new_with_path(dockSchema, ("/net/launchpad/plank/docks/" + name + '/').c_str()))
{
}

DockValues PlankDock::values() const
{
    return m_settings.read(mappedDockKeys(keyTable()));
}

void PlankDock::write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err)
{
    m_settings.write(values, resets, err);
}

std::optional<PinnedApp> PlankDock::installedApp(const PinnedApp &app) const
{
    const std::optional<PinnedApp> found = DesktopEntryApps::installed(app);
    return found ? launcherAppOf(found->url) : std::nullopt;
}

std::optional<std::vector<PinnedApp>> PlankDock::pinnedApps() const
{
    std::vector<PinnedApp> apps;
    std::set<std::string> seen;
    if (m_bus) {
        const std::optional<std::vector<std::string>> launchers = busLaunchers();
        if (!launchers)
            return std::nullopt;
        for (const std::string &url : *launchers) {
            if (std::optional<PinnedApp> app = launcherAppOf(url); app && seen.insert(app->url).second)
                apps.push_back(std::move(*app));
        }
        return apps;
    }
    for (const Item &item : items()) {
        if (item.app && seen.insert(item.app->url).second)
            apps.push_back(*item.app);
    }
    return apps;
}

bool PlankDock::setPinnedApps(const std::vector<PinnedApp> &apps, std::ostream &err)
{
    return m_bus ? setPinnedThroughBus(apps, err) : setPinnedFiles(apps, err);
}

// The items as Plank loads them: those "dock-items" lists whose files exist,
// then every other item file of the folder.
std::vector<PlankDock::Item> PlankDock::items() const
{
    std::vector<Item> list;
    std::set<std::string> listed;
    const auto add = [&](const std::string &file) {
        if (!DesktopEntryApps::plainFileName(file) || file.starts_with('.') || !exists(m_launchers + '/' + file)
            || !listed.insert(file).second)
            return;
        const std::optional<std::string> url = launcher(file);
        list.push_back({ file, url ? launcherAppOf(*url) : std::nullopt });
    };
    for (const std::string &file : m_settings.strings("dock-items"))
        add(file);
    for (const std::string &file : folderEntries(m_launchers)) {
        if (file.ends_with(".dockitem"))
            add(file);
    }
    return list;
}

// The Launcher URL of one item file of the dock.
std::optional<std::string> PlankDock::launcher(const std::string &file) const
{
    GKeyFile *keys = g_key_file_new();
    std::optional<std::string> url;
    if (g_key_file_load_from_file(keys, (m_launchers + '/' + file).c_str(), G_KEY_FILE_NONE, nullptr)) {
        gchar *value = g_key_file_get_string(keys, launcherGroup, "Launcher", nullptr);
        if (value)
            url = value;
        g_free(value);
    }
    g_key_file_free(keys);
    return url;
}

// Written hidden, then named in "dock-items", then shown under its name; the
// old files hidden before the list drops them, then removed. A sync killed
// between two steps leaves hidden files only, which recover() finishes or
// undoes as the list says: no item file outside the list, none lost.
bool PlankDock::setPinnedFiles(const std::vector<PinnedApp> &apps, std::ostream &err)
{
    const std::vector<Item> current = items();
    std::map<std::string, std::string> fileOfApp;
    std::vector<std::string> retired;
    std::vector<std::string> taken;
    for (const Item &item : current) {
        taken.push_back(item.file);
        // A second file of the same app is one Plank would show twice.
        if (item.app && !fileOfApp.emplace(item.app->url, item.file).second)
            retired.push_back(item.file);
    }
    std::set<std::string> wanted;
    for (const PinnedApp &app : apps)
        wanted.insert(app.url);
    for (const auto &[url, file] : fileOfApp) {
        if (!wanted.count(url))
            retired.push_back(file);
    }
    std::vector<std::string> made;
    bool complete = true;
    std::vector<Item> kept;
    for (const Item &item : current) {
        if (!item.app || fileOfApp[item.app->url] == item.file)
            kept.push_back(item);
    }
    const auto urlOf = [](const Item &item) { return item.app ? std::optional(item.app->url) : std::nullopt; };
    const std::vector<Item> result = PinnedApps::slotted(kept, urlOf, apps,
        [&](const PinnedApp &app) {
            auto found = fileOfApp.find(app.url);
            if (found == fileOfApp.end()) {
                const std::string file = newItemFile(app, taken);
                if (file.empty()) {
                    err << "killall: could not add " << app.desktopId << " to Plank\n";
                    complete = false;
                    return Item {};
                }
                taken.push_back(file);
                made.push_back(file);
                found = fileOfApp.emplace(app.url, file).first;
            }
            return Item { found->second, app };
        });
    std::vector<std::string> list;
    for (const Item &item : result) {
        if (!item.file.empty())
            list.push_back(item.file);
    }
    for (const std::string &file : retired)
        ::rename((m_launchers + '/' + file).c_str(), (m_launchers + '/' + oldMark + file).c_str());
    const bool stored = m_settings.setStrings("dock-items", list);
    GSettingsValues::sync();
    if (!stored)
        return false;
    for (const std::string &file : made)
        ::rename((m_launchers + '/' + newMark + file).c_str(), (m_launchers + '/' + file).c_str());
    for (const std::string &file : retired)
        ::unlink((m_launchers + '/' + oldMark + file).c_str());
    return complete;
}

void PlankDock::recover()
{
    const std::vector<std::string> listed = m_settings.strings("dock-items");
    const auto isListed = [&](const std::string &file) { return std::find(listed.begin(), listed.end(), file) != listed.end(); };
    for (const std::string &entry : folderEntries(m_launchers)) {
        const bool made = entry.starts_with(newMark);
        if (!made && !entry.starts_with(oldMark))
            continue;
        const std::string file = entry.substr((made ? newMark : oldMark).size());
        const std::string hidden = m_launchers + '/' + entry;
        const std::string shown = m_launchers + '/' + file;
        // A new file the list names was made before the kill, an old one it
        // names still was not retired; while Plank runs, its list is its own.
        if (!m_bus && DesktopEntryApps::plainFileName(file) && isListed(file) && !exists(shown))
            ::rename(hidden.c_str(), shown.c_str());
        else
            ::unlink(hidden.c_str());
    }
}

// A new item file for `app`, hidden until it is listed, named from its
// desktop-file id and not among `taken`; its name, or empty when it cannot be made.
std::string PlankDock::newItemFile(const PinnedApp &app, const std::vector<std::string> &taken) const
{
    std::string base = app.desktopId.ends_with(".desktop") ? app.desktopId.substr(0, app.desktopId.size() - 8) : app.desktopId;
    for (char &c : base) {
        if (!g_ascii_isalnum(c) && c != '-' && c != '_' && c != '.' && c != '+')
            c = '_';
    }
    base.erase(0, base.find_first_not_of('.'));
    if (base.empty())
        base = "launcher";
    if (g_mkdir_with_parents(m_launchers.c_str(), 0700) != 0)
        return {};
    GKeyFile *content = g_key_file_new();
    g_key_file_set_string(content, launcherGroup, "Launcher", app.url.c_str());
    gsize length = 0;
    gchar *data = g_key_file_to_data(content, &length, nullptr);
    g_key_file_free(content);
    std::string name;
    for (int n = 1; n < 1000 && name.empty(); ++n) {
        std::string candidate = base;
        if (n > 1)
            candidate.append("-").append(std::to_string(n));
        candidate.append(".dockitem");
        if (std::find(taken.begin(), taken.end(), candidate) != taken.end() || exists(m_launchers + '/' + candidate))
            continue;
        const std::string path = m_launchers + '/' + newMark + candidate;
        // Made exclusively, so that no file of the user's is overwritten.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        const bool written = ::write(fd, data, length) == ssize_t(length);
        if (::close(fd) == 0 && written)
            name = candidate;
        else
            ::unlink(path.c_str());
    }
    g_free(data);
    return name;
}

// Plank adds and removes items when asked on its bus; it places a new one
// itself and has no way to be told an order.
bool PlankDock::setPinnedThroughBus(const std::vector<PinnedApp> &apps, std::ostream &err)
{
    const std::optional<std::vector<std::string>> launchers = busLaunchers();
    if (!launchers)
        return false;
    std::set<std::string> wanted;
    for (const PinnedApp &app : apps)
        wanted.insert(app.url);
    std::set<std::string> pinned;
    bool complete = true;
    for (const std::string &url : *launchers) {
        const std::optional<PinnedApp> app = launcherAppOf(url);
        if (!app)
            continue;
        pinned.insert(app->url);
        if (!wanted.count(app->url) && !busCall("Remove", url)) {
            err << "killall: Plank did not unpin " << app->desktopId << '\n';
            complete = false;
        }
    }
    for (const PinnedApp &app : apps) {
        if (!pinned.count(app.url) && !busCall("Add", app.url)) {
            err << "killall: Plank did not pin " << app.desktopId << '\n';
            complete = false;
        }
    }
    const std::optional<std::vector<PinnedApp>> now = pinnedApps();
    if (complete && now && *now != apps)
        err << "killall: Plank keeps its own order of pinned items while it runs; move them in Plank\n";
    return complete;
}

// The Launcher URLs of the persistent applications, in Plank's order.
std::optional<std::vector<std::string>> PlankDock::busLaunchers() const
{
    GVariant *reply = g_dbus_connection_call_sync(static_cast<GDBusConnection *>(m_bus.get()), m_busName.c_str(),
        ("/net/launchpad/plank/" + m_name).c_str(), itemsInterface, "GetPersistentApplications", nullptr,
        G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
    if (!reply)
        return std::nullopt;
    std::vector<std::string> urls;
    GVariantIter *iter = nullptr;
    const gchar *url = nullptr;
    g_variant_get(reply, "(as)", &iter);
    while (g_variant_iter_loop(iter, "&s", &url))
        urls.emplace_back(url);
    g_variant_iter_free(iter);
    g_variant_unref(reply);
    return urls;
}

bool PlankDock::busCall(const char *method, const std::string &url) const
{
    GVariant *reply = g_dbus_connection_call_sync(static_cast<GDBusConnection *>(m_bus.get()), m_busName.c_str(),
        ("/net/launchpad/plank/" + m_name).c_str(), itemsInterface, method, g_variant_new("(s)", url.c_str()),
        G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
    if (!reply)
        return false;
    gboolean done = FALSE;
    g_variant_get(reply, "(b)", &done);
    g_variant_unref(reply);
    return done;
}
