/*
 * Stores and loads the sync record as a binary property list, and builds change stamps of files
 * from their status. The stamp of a list joins each file's inode, size and modification time, so
 * comparing two stamps detects a replaced, resized, touched, created or removed file without
 * reading it.
 */
#include "platform/standin/DockSyncRecord.h"

#include "platform/propertylist/BinaryPlist.h"
#include "platform/standin/ToolFiles.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string configFolder()
{
    // Only an absolute XDG_CONFIG_HOME is used; an unset, empty or relative one falls back to
    // ~/.config.
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return config;
    return ToolFiles::homeFolder() + "/.config";
}

std::string fileStamp(const std::string &path)
{
    struct stat status;
    // A missing or unreadable file stamps as "-;", so its appearing later changes the stamp of the
    // list.
    if (::stat(path.c_str(), &status) != 0)
        return "-;";
    // Example: inode 12, size 340 and mtime 5 s 600 ns give "12:340:5.600;".
    return std::to_string(status.st_ino) + ':' + std::to_string(status.st_size) + ':'
        + std::to_string(status.st_mtim.tv_sec) + '.' + std::to_string(status.st_mtim.tv_nsec) + ';';
}

} // namespace

std::string DockSyncRecord::file()
{
    return ToolFiles::homeFolder() + "/Library/Caches/com.apple.dock.sync.plist";
}

std::string DockSyncRecord::settingsStoreFile()
{
    const char *backend = std::getenv("GSETTINGS_BACKEND");
    const std::string name = backend ? backend : "";
    // Any backend other than keyfile, an unset one included, is taken to store in dconf's
    // database.
    if (name == "keyfile")
        return configFolder() + "/glib-2.0/settings/keyfile";
    return configFolder() + "/dconf/user";
}

DockSyncRecord DockSyncRecord::load(const std::string &file)
{
    std::string error;
    const std::optional<std::string> bytes = ToolFiles::exists(file) ? ToolFiles::read(file, error) : std::nullopt;
    const std::optional<plist::Value> root = bytes ? plist::binary::read(*bytes, error) : std::nullopt;
    const plist::Dictionary *map = root ? root->get<plist::Dictionary>() : nullptr;
    // A missing file, unreadable bytes or a root that is no dictionary all give a default record.
    if (!map)
        return {};
    DockSyncRecord record { plist::textMember(*map, u"dock"), {}, plist::textMember(*map, u"stamp"), {}, std::nullopt };
    // Members of the wrong type are skipped one by one, as are non-text entries in arrays, so a
    // damaged record keeps whatever still reads.
    if (const plist::Value *files = plist::member(*map, u"files"); files && files->get<plist::Array>()) {
        for (const plist::Value &file : *files->get<plist::Array>()) {
            if (const plist::String *path = file.get<plist::String>())
                record.files.push_back(plist::toUtf8(*path));
        }
    }
    if (const plist::Value *taken = plist::member(*map, u"taken"); taken && taken->get<plist::Dictionary>())
        record.taken = *taken->get<plist::Dictionary>();
    if (const plist::Value *pinned = plist::member(*map, u"pinned"); pinned && pinned->get<plist::Array>()) {
        // Set even for an empty array, which keeps an empty pin list distinct from pins never
        // read.
        record.pinnedUrls.emplace();
        for (const plist::Value &url : *pinned->get<plist::Array>()) {
            if (const plist::String *string = url.get<plist::String>())
                record.pinnedUrls->push_back(plist::toUtf8(*string));
        }
    }
    return record;
}

bool DockSyncRecord::save(const std::string &file) const
{
    plist::Array paths;
    for (const std::string &file : files)
        paths.push_back(plist::Value { plist::toUtf16(file) });
    plist::Dictionary map {
        { u"dock", plist::Value { plist::toUtf16(dock) } },
        { u"files", plist::Value { std::move(paths) } },
        { u"stamp", plist::Value { plist::toUtf16(stamp) } },
        { u"taken", plist::Value { taken } },
    };
    // Written only when pins were read, so load restores nothing rather than an empty list.
    if (pinnedUrls) {
        plist::Array urls;
        for (const std::string &url : *pinnedUrls)
            urls.push_back(plist::Value { plist::toUtf16(url) });
        map.emplace(u"pinned", plist::Value { std::move(urls) });
    }
    const std::optional<std::string> bytes = plist::binary::write(plist::Value { std::move(map) });
    const std::string folder = file.substr(0, file.rfind('/'));
    // Creates the record's folder before replacing the file.
    return bytes && ToolFiles::makeFolders(folder) && ToolFiles::replace(file, *bytes);
}

std::string DockSyncRecord::stampOf(const std::vector<std::string> &files)
{
    std::string stamp;
    for (const std::string &file : files)
        stamp += fileStamp(file);
    return stamp;
}
