#include "platform/desktopdock/DesktopDocks.h"

#include "platform/desktopdock/DashToDock.h"
#include "platform/desktopdock/DesktopEntryApps.h"
#include "platform/desktopdock/DesktopSession.h"
#include "platform/desktopdock/PlankDock.h"

#include <gio/gio.h>

#include <sys/stat.h>

namespace {

const char plankSchema[] = "net.launchpad.plank";

// The name of Plank's first enabled dock, the one kept in step; nothing
// without Plank's schemas or a usable name.
std::optional<std::string> firstPlankDock()
{
    if (!GSettingsValues::hasSchema(plankSchema) || !GSettingsValues::hasSchema("net.launchpad.plank.dock.settings"))
        return std::nullopt;
    const GSettingsValues plank(g_settings_new(plankSchema));
    const std::vector<std::string> docks = plank.strings("enabled-docks");
    if (docks.empty() || !DesktopEntryApps::plainFileName(docks.front()))
        return std::nullopt;
    return docks.front();
}

bool plankConfigured()
{
    struct stat status;
    const std::string folder = std::string(g_get_user_config_dir()) + "/plank";
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool dashToDockEnabled()
{
    if (!GSettingsValues::hasSchema("org.gnome.shell"))
        return false;
    const GSettingsValues shell(g_settings_new("org.gnome.shell"));
    for (const std::string &uuid : shell.strings("enabled-extensions")) {
        if (uuid == "dash-to-dock@micxgx.gmail.com" || uuid == "ubuntu-dock@ubuntu.com")
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<DesktopDock> chooseDesktopDock(const SessionBus &session)
{
    const std::optional<std::string> plankName = firstPlankDock();
    // Plank owns its application id, with the dock's name when it runs that dock alone.
    std::string plankBusName;
    for (const std::string &name : { std::string(plankSchema), std::string(plankSchema) + '.' + plankName.value_or("") }) {
        if (plankName && plankBusName.empty() && session.owns(name))
            plankBusName = name;
    }
    const bool plankRuns = !plankBusName.empty();
    const bool shellRuns = session.owns("org.gnome.Shell");
    const bool plank = plankName && (plankConfigured() || plankRuns);
    const bool dash = GSettingsValues::hasSchema("org.gnome.shell.extensions.dash-to-dock")
        && GSettingsValues::hasSchema("org.gnome.shell") && (dashToDockEnabled() || shellRuns);
    if (dash && (!plank || (shellRuns && !plankRuns)))
        return std::make_unique<DashToDock>();
    if (plank)
        return std::make_unique<PlankDock>(*plankName, plankRuns ? session.connection() : nullptr, plankBusName);
    return nullptr;
}
