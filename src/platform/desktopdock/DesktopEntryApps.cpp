/*
 * Turns GIO desktop app infos into PinnedApps, found by an entry's path, by desktop-file id, or by
 * a file URL that names one. installed() tries the URL first and falls back to the id. ofId()
 * refuses any id that is not a plain .desktop file name before GIO looks it up.
 */
#include "platform/desktopdock/DesktopEntryApps.h"

#include <gio/gdesktopappinfo.h>

namespace {

// Takes ownership of `info` and unrefs it. An entry with no file, or whose path makes no URI,
// yields nothing; with no id, the file's base name serves.
std::optional<PinnedApp> appOf(GDesktopAppInfo *info)
{
    if (!info)
        return std::nullopt;
    const char *file = g_desktop_app_info_get_filename(info);
    gchar *url = file ? g_filename_to_uri(file, nullptr, nullptr) : nullptr;
    const char *id = g_app_info_get_id(G_APP_INFO(info));
    gchar *base = file ? g_path_get_basename(file) : nullptr;
    std::optional<PinnedApp> app;
    if (url)
        app = PinnedApp { id ? id : base, g_app_info_get_name(G_APP_INFO(info)), url };
    g_free(base);
    g_free(url);
    g_object_unref(info);
    return app;
}

} // namespace

namespace DesktopEntryApps {

std::optional<PinnedApp> ofFile(const std::string &path)
{
    std::optional<PinnedApp> app = appOf(g_desktop_app_info_new_from_filename(path.c_str()));
    if (app)
        app->desktopId = path.substr(path.rfind('/') + 1);
    return app;
}

std::optional<PinnedApp> ofId(const std::string &id)
{
    if (!plainFileName(id) || !id.ends_with(".desktop"))
        return std::nullopt;
    std::optional<PinnedApp> app = appOf(g_desktop_app_info_new(id.c_str()));
    if (app)
        app->desktopId = id;
    return app;
}

std::optional<std::string> desktopFile(const std::string &url)
{
    gchar *path = g_filename_from_uri(url.c_str(), nullptr, nullptr);
    if (!path)
        return std::nullopt;
    std::string result = path;
    g_free(path);
    // A file URL to anything but a .desktop file names no entry.
    if (!result.ends_with(".desktop"))
        return std::nullopt;
    return result;
}

std::optional<PinnedApp> installed(const PinnedApp &app)
{
    if (const std::optional<std::string> file = desktopFile(app.url)) {
        if (std::optional<PinnedApp> found = ofFile(*file))
            return found;
    }
    return ofId(app.desktopId);
}

bool plainFileName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

} // namespace DesktopEntryApps
