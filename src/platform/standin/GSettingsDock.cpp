/*
 * Finds the dock the desktop runs and drives it through GSettings, as PlankDock for a Plank dock's
 * settings or as DashToDock for the shell extension's settings. detect picks one from installed
 * schemas, configuration and names owned in the session. values reads the mapped keys the schema
 * has into typed DockValues, and write resets and sets keys in one delayed batch, fitting each
 * value to the key's type and range. Pinned apps live either in a dock-items list of launcher
 * files or in the shell's favorite-apps list of desktop-file ids.
 */
#include "platform/standin/GSettingsDock.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char plankSchema[] = "net.launchpad.plank";
const char plankDockSchema[] = "net.launchpad.plank.dock.settings";
const char dashSchema[] = "org.gnome.shell.extensions.dash-to-dock";
const char shellSchema[] = "org.gnome.shell";
const char launcherGroup[] = "PlankDockItemPreferences";

// A unique_ptr with a plain function pointer as deleter, so a GObject can be released with
// g_object_unref.
template <typename T>
using Owned = std::unique_ptr<T, void (*)(T *)>;

Owned<GSettings> settingsOwned(GSettings *settings)
{
    return { settings, [](GSettings *s) { g_object_unref(s); } };
}

GSettingsSchema *installedSchema(const char *id)
{
    // Looks up recursively, so parent sources count too; null when no schema source exists or the
    // id is unknown.
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    return source ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr;
}

bool hasSchema(const char *id)
{
    GSettingsSchema *schema = installedSchema(id);
    if (schema)
        g_settings_schema_unref(schema);
    // The pointer is only tested for null after its reference is dropped.
    return schema;
}

std::vector<std::string> strings(GSettings *settings, const char *key)
{
    std::vector<std::string> list;
    gchar **values = g_settings_get_strv(settings, key);
    // A null array is treated as empty.
    for (gchar **value = values; value && *value; ++value)
        list.emplace_back(*value);
    g_strfreev(values);
    return list;
}

bool setStrings(GSettings *settings, const char *key, const std::vector<std::string> &list)
{
    std::vector<const gchar *> values;
    for (const std::string &value : list)
        values.push_back(value.c_str());
    values.push_back(nullptr);
    const bool stored = g_settings_set_strv(settings, key, values.data());
    // The dock's settings may be in delay-apply mode from an earlier write.
    g_settings_apply(settings);
    return stored;
}

// A single file name: nothing that leaves the folder it is looked up in.
bool plainFileName(const std::string &name)
{
    // Rejects empty names, "." and "..", and names containing a slash or NUL, so a name joined to
    // a folder cannot reach outside that folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

std::string userConfigFolder()
{
    return g_get_user_config_dir();
}

// The application a desktop entry file describes; nothing for any other file.
std::optional<PinnedApp> desktopEntry(GDesktopAppInfo *info)
{
    // Takes ownership of info and releases it before returning, whatever the result.
    if (!info)
        return std::nullopt;
    const char *file = g_desktop_app_info_get_filename(info);
    gchar *url = file ? g_filename_to_uri(file, nullptr, nullptr) : nullptr;
    const char *id = g_app_info_get_id(G_APP_INFO(info));
    gchar *base = file ? g_path_get_basename(file) : nullptr;
    std::optional<PinnedApp> app;
    // The desktop-file id falls back to the file's base name when GIO reports no id.
    if (url)
        app = PinnedApp { id ? id : base, g_app_info_get_name(G_APP_INFO(info)), url };
    g_free(base);
    g_free(url);
    g_object_unref(info);
    return app;
}

// The URL names a desktop entry file: the only launchers written to a dock.
std::optional<std::string> desktopFilePath(const std::string &url)
{
    // Only URLs that convert to a local path ending in .desktop pass.
    gchar *path = g_filename_from_uri(url.c_str(), nullptr, nullptr);
    if (!path)
        return std::nullopt;
    std::string result = path;
    g_free(path);
    if (!result.ends_with(".desktop"))
        return std::nullopt;
    return result;
}

class PlankDock : public GSettingsDock {
public:
    PlankDock(GSettings *settings, std::string dockName)
        : GSettingsDock(DesktopDock::Plank, settings)
        , m_name(std::move(dockName))
        , m_launchers(userConfigFolder() + "/plank/" + m_name + "/launchers")
    {
    }

    // The identity includes the dock name, so switching to another dock makes DockSync start a
    // fresh record.
    std::string identity() const override { return "plank:" + m_name; }

    std::optional<std::vector<PinnedApp>> pinnedApps() const override
    {
        std::vector<PinnedApp> apps;
        for (const std::string &item : strings(static_cast<GSettings *>(settings()), "dock-items")) {
            // Items whose launcher file is unreadable or names no desktop entry are skipped.
            if (std::optional<PinnedApp> app = appOf(launcher(item).value_or(std::string())))
                apps.push_back(std::move(*app));
        }
        return apps;
    }

    bool setPinnedApps(const std::vector<PinnedApp> &apps, std::ostream &err) override
    {
        const std::vector<std::string> items = strings(static_cast<GSettings *>(settings()), "dock-items");
        std::map<std::string, std::string> fileOfUrl;
        std::vector<std::string> others;
        // Items are split into app launchers, indexed by URL, and everything else, which keeps its
        // relative order after the apps.
        for (const std::string &item : items) {
            const std::optional<std::string> url = launcher(item);
            if (url && appOf(*url))
                fileOfUrl.emplace(*url, item);
            else
                others.push_back(item);
        }
        std::vector<std::string> list;
        std::set<std::string> kept;
        for (const PinnedApp &app : apps) {
            if (!desktopFilePath(app.url)) {
                err << "killall: " << app.url << " is no desktop entry; Plank does not pin it\n";
                continue;
            }
            // An app already pinned reuses its item file; any other gets a new one.
            std::string file = fileOfUrl.count(app.url) ? fileOfUrl[app.url] : newLauncher(app);
            if (file.empty()) {
                err << "killall: could not add " << app.desktopId << " to Plank\n";
                continue;
            }
            kept.insert(file);
            fileOfUrl[app.url] = file;
            list.push_back(file);
        }
        // Non-app items go after the apps, so the app order is the one given.
        list.insert(list.end(), others.begin(), others.end());
        const bool stored = setStrings(static_cast<GSettings *>(settings()), "dock-items", list);
        // Item files of app launchers no longer listed are deleted after the list is stored; the
        // new files are in fileOfUrl too, but all of them are in kept.
        for (const auto &[url, file] : fileOfUrl) {
            if (!kept.count(file) && plainFileName(file))
                ::unlink((m_launchers + '/' + file).c_str());
        }
        return stored;
    }

private:
    // The Launcher URL of one item file of the dock.
    std::optional<std::string> launcher(const std::string &item) const
    {
        // Refuses names that could leave the launchers folder.
        if (!plainFileName(item))
            return std::nullopt;
        GKeyFile *file = g_key_file_new();
        std::optional<std::string> url;
        if (g_key_file_load_from_file(file, (m_launchers + '/' + item).c_str(), G_KEY_FILE_NONE, nullptr)) {
            gchar *value = g_key_file_get_string(file, launcherGroup, "Launcher", nullptr);
            if (value)
                url = value;
            g_free(value);
        }
        g_key_file_free(file);
        return url;
    }

    static std::optional<PinnedApp> appOf(const std::string &url)
    {
        const std::optional<std::string> path = desktopFilePath(url);
        if (!path)
            return std::nullopt;
        std::optional<PinnedApp> app = desktopEntry(g_desktop_app_info_new_from_filename(path->c_str()));
        // The desktop-file id is replaced by the file's name, which newLauncher then uses to name
        // item files.
        if (app)
            app->desktopId = path->substr(path->rfind('/') + 1);
        return app;
    }

    // A new item file for `app`, named from its desktop-file id; its name, or
    // empty when it cannot be made.
    std::string newLauncher(const PinnedApp &app) const
    {
        // Example: "Foo Bar.desktop" loses its 8-character suffix, and the loop below turns the
        // space into '_', giving "Foo_Bar".
        std::string base = app.desktopId.ends_with(".desktop")
            ? app.desktopId.substr(0, app.desktopId.size() - 8) : app.desktopId;
        for (char &c : base) {
            if (!g_ascii_isalnum(c) && c != '-' && c != '_' && c != '.' && c != '+')
                c = '_';
        }
        // Leading dots are removed so the item file is not hidden; a base of only dots becomes
        // empty and falls back to "launcher".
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
        // Tries base.dockitem, then base-2.dockitem and so on up to base-999.dockitem; the result
        // stays empty when every name exists or none can be written.
        for (int n = 1; n < 1000 && name.empty(); ++n) {
            std::string candidate = base;
            if (n > 1)
                candidate.append("-").append(std::to_string(n));
            candidate.append(".dockitem");
            const std::string path = m_launchers + '/' + candidate;
            // Made exclusively, so that no item file of the user's is overwritten.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                continue;
            const bool written = ::write(fd, data, length) == ssize_t(length);
            // A short write or a failed close removes the half-made file, and the loop tries the
            // next name.
            if (::close(fd) == 0 && written)
                name = candidate;
            else
                ::unlink(path.c_str());
        }
        g_free(data);
        return name;
    }

    std::string m_name;
    std::string m_launchers;
};

class DashToDock : public GSettingsDock {
public:
    // Owns both settings objects; the shell's settings hold favorite-apps, which the pins use.
    DashToDock(GSettings *settings, GSettings *shell)
        : GSettingsDock(DesktopDock::DashToDock, settings)
        , m_shell(shell, g_object_unref)
    {
    }

    std::string identity() const override { return "dash-to-dock"; }

    std::optional<std::vector<PinnedApp>> pinnedApps() const override
    {
        std::vector<PinnedApp> apps;
        // Ids that do not resolve to an installed desktop entry are left out of the list.
        for (const std::string &id : strings(shell(), "favorite-apps")) {
            if (std::optional<PinnedApp> app = desktopEntry(g_desktop_app_info_new(id.c_str()))) {
                app->desktopId = id;
                apps.push_back(std::move(*app));
            }
        }
        return apps;
    }

    bool setPinnedApps(const std::vector<PinnedApp> &apps, std::ostream &err) override
    {
        std::vector<std::string> list;
        for (const PinnedApp &app : apps) {
            // Only plain ids ending in .desktop are written.
            if (!plainFileName(app.desktopId) || !app.desktopId.ends_with(".desktop")) {
                err << "killall: " << app.desktopId << " is no desktop-file id; Dash to Dock does not pin it\n";
                continue;
            }
            list.push_back(app.desktopId);
        }
        // Favorites that no longer resolve were invisible to pinnedApps, so they are appended
        // rather than lost.
        for (const std::string &id : strings(shell(), "favorite-apps")) {
            GDesktopAppInfo *info = g_desktop_app_info_new(id.c_str());
            if (info)
                g_object_unref(info);
            else
                list.push_back(id);
        }
        return setStrings(shell(), "favorite-apps", list);
    }

private:
    GSettings *shell() const { return static_cast<GSettings *>(m_shell.get()); }

    std::shared_ptr<void> m_shell;
};

// The name of Plank's first enabled dock, the one kept in step; nothing
// without Plank's schemas or a usable name.
std::optional<std::string> firstPlankDock()
{
    // Both schemas must be installed before g_settings_new, which aborts on an unknown schema.
    if (!hasSchema(plankSchema) || !hasSchema(plankDockSchema))
        return std::nullopt;
    const Owned<GSettings> plank = settingsOwned(g_settings_new(plankSchema));
    const std::vector<std::string> docks = strings(plank.get(), "enabled-docks");
    // Only the first enabled dock is used, and its name must be a plain file name because it
    // becomes part of paths.
    if (docks.empty() || !plainFileName(docks.front()))
        return std::nullopt;
    return docks.front();
}

std::unique_ptr<GSettingsDock> plankDock(const std::string &name)
{
    // A relocatable schema: each dock's settings live under their own path.
    const std::string path = "/net/launchpad/plank/docks/" + name + '/';
    return std::make_unique<PlankDock>(g_settings_new_with_path(plankDockSchema, path.c_str()), name);
}

bool plankConfigured()
{
    struct stat status;
    // True when the user's plank configuration folder exists as a directory.
    return ::stat((userConfigFolder() + "/plank").c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool dashToDockEnabled()
{
    if (!hasSchema(shellSchema))
        return false;
    const Owned<GSettings> shell = settingsOwned(g_settings_new(shellSchema));
    for (const std::string &uuid : strings(shell.get(), "enabled-extensions")) {
        // Either of two extension ids counts as the dock being enabled.
        if (uuid == "dash-to-dock@micxgx.gmail.com" || uuid == "ubuntu-dock@ubuntu.com")
            return true;
    }
    return false;
}

std::unique_ptr<GSettingsDock> dashToDock()
{
    return std::make_unique<DashToDock>(g_settings_new(dashSchema), g_settings_new(shellSchema));
}

// The value the key can hold nearest to `value`, in the key's own type;
// nothing when the type does not fit.
GVariant *fitted(GSettingsSchemaKey *key, const DockValue &value)
{
    const GVariantType *type = g_settings_schema_key_get_value_type(key);
    GVariant *range = g_settings_schema_key_get_range(key);
    const gchar *kind = nullptr;
    GVariant *detail = nullptr;
    // The range is a (kind, detail) pair; only the kind "range" puts numeric bounds in detail.
    g_variant_get(range, "(&sv)", &kind, &detail);
    const bool ranged = g_strcmp0(kind, "range") == 0;
    const auto number = [&]() -> std::optional<double> {
        if (const auto *whole = std::get_if<std::int64_t>(&value))
            return double(*whole);
        if (const auto *real = std::get_if<double>(&value))
            return *real;
        return std::nullopt;
    };
    GVariant *result = nullptr;
    // A value whose type does not match the key's type, such as text for a boolean key, leaves
    // result null.
    if (g_variant_type_equal(type, G_VARIANT_TYPE_BOOLEAN)) {
        if (const auto *flag = std::get_if<bool>(&value))
            result = g_variant_new_boolean(*flag);
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_INT32)) {
        if (const std::optional<double> n = number(); n && std::isfinite(*n)) {
            double low = std::numeric_limits<gint32>::min(), high = std::numeric_limits<gint32>::max();
            if (ranged) {
                gint32 min = 0, max = 0;
                g_variant_get(detail, "(ii)", &min, &max);
                low = min;
                high = max;
            }
            // Rounds first, then clamps to the range or to int32's limits. Example: with range
            // 16..128, a value of 200.4 gives 128 and 47.6 gives 48.
            result = g_variant_new_int32(gint32(std::clamp(std::round(*n), low, high)));
        }
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_DOUBLE)) {
        if (const std::optional<double> n = number(); n && std::isfinite(*n)) {
            double low = -std::numeric_limits<double>::max(), high = std::numeric_limits<double>::max();
            if (ranged)
                g_variant_get(detail, "(dd)", &low, &high);
            // Doubles are clamped without rounding.
            result = g_variant_new_double(std::clamp(*n, low, high));
        }
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_STRING)) {
        if (const auto *text = std::get_if<std::string>(&value))
            result = g_variant_new_string(text->c_str());
    }
    g_variant_unref(detail);
    g_variant_unref(range);
    // ref_sink turns the floating new variant into a normal reference that the caller must unref;
    // null when nothing fitted.
    return result ? g_variant_ref_sink(result) : nullptr;
}

std::string printed(const DockValue &value)
{
    if (const auto *flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    if (const auto *real = std::get_if<double>(&value))
        return std::to_string(*real);
    // Used only in the refusal message; std::to_string prints doubles with six decimals.
    return std::get<std::string>(value);
}

} // namespace

std::unique_ptr<GSettingsDock> GSettingsDock::detect(const DesktopSession &session)
{
    const std::optional<std::string> plankName = firstPlankDock();
    // Plank owns its application id, with the dock's name when it runs one dock only.
    const bool plankRuns = plankName
        && (session.owns(plankSchema) || session.owns(std::string(plankSchema) + '.' + *plankName));
    const bool shellRuns = session.owns("org.gnome.Shell");
    // Each dock counts when its schemas exist and it is either configured or running. When both
    // count, DashToDock wins only if the shell runs and Plank does not. Example: both installed
    // and neither running gives PlankDock.
    const bool plank = plankName && (plankConfigured() || plankRuns);
    const bool dash = hasSchema(dashSchema) && (dashToDockEnabled() || shellRuns);
    if (plank && dash)
        return shellRuns && !plankRuns ? dashToDock() : plankDock(*plankName);
    if (plank)
        return plankDock(*plankName);
    if (dash)
        return dashToDock();
    return nullptr;
}

GSettingsDock::GSettingsDock(DesktopDock kind, void *settings)
    : m_kind(kind)
    , m_settings(settings, g_object_unref)
{
}

DockValues GSettingsDock::values() const
{
    auto *settings = static_cast<GSettings *>(m_settings.get());
    GSettingsSchema *schema = nullptr;
    // g_object_get hands over a new reference to the schema, which is dropped at the end.
    g_object_get(settings, "settings-schema", &schema, nullptr);
    DockValues values;
    for (const std::string &name : mappedDockKeys(m_kind)) {
        // Keys that the installed schema lacks are skipped instead of being read.
        if (!g_settings_schema_has_key(schema, name.c_str()))
            continue;
        GVariant *value = g_settings_get_value(settings, name.c_str());
        // Only boolean, int32, double and string keys are read, with int32 widened to int64; keys
        // of any other type are left out.
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
            values.emplace(name, bool(g_variant_get_boolean(value)));
        else if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32))
            values.emplace(name, std::int64_t(g_variant_get_int32(value)));
        else if (g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE))
            values.emplace(name, g_variant_get_double(value));
        else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
            values.emplace(name, std::string(g_variant_get_string(value, nullptr)));
        g_variant_unref(value);
    }
    g_settings_schema_unref(schema);
    return values;
}

void GSettingsDock::write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err)
{
    auto *settings = static_cast<GSettings *>(m_settings.get());
    GSettingsSchema *schema = nullptr;
    g_object_get(settings, "settings-schema", &schema, nullptr);
    // Delay mode gathers the resets and sets, so they reach the store together at
    // g_settings_apply.
    g_settings_delay(settings);
    for (const std::string &name : resets) {
        if (g_settings_schema_has_key(schema, name.c_str()))
            g_settings_reset(settings, name.c_str());
    }
    for (const auto &[name, value] : values) {
        GSettingsSchemaKey *key
            = g_settings_schema_has_key(schema, name.c_str()) ? g_settings_schema_get_key(schema, name.c_str()) : nullptr;
        GVariant *variant = key ? fitted(key, value) : nullptr;
        // fitted clamps numbers to a range but checks no enum or choice list; range_check rejects
        // values outside those, which are then reported and skipped.
        if (variant && g_settings_schema_key_range_check(key, variant))
            g_settings_set_value(settings, name.c_str(), variant);
        else
            err << "killall: " << g_settings_schema_get_id(schema) << " refuses " << name << " = " << printed(value)
                << "; it is left as it was\n";
        if (variant)
            g_variant_unref(variant);
        if (key)
            g_settings_schema_key_unref(key);
    }
    g_settings_apply(settings);
    g_settings_schema_unref(schema);
}

void GSettingsDock::sync()
{
    // Blocks until the pending writes of all GSettings objects reach the backend.
    g_settings_sync();
}
