/*
 * Reads and writes Dash to Dock's mapped keys through its GSettings schema, and its pinned
 * applications as the shell's favorite-apps list of desktop-file ids. Writing clamps the icon size
 * before handing the values on. Pinning keeps the favourites that no installed entry answers for
 * in their slots, and fills the other slots with the given apps' ids.
 */
#include "platform/desktopdock/DashToDock.h"

#include "platform/desktopdock/DesktopEntryApps.h"

#include <gio/gio.h>

#include <algorithm>

DashToDock::DashToDock()
    : m_settings(g_settings_new("org.gnome.shell.extensions.dash-to-dock"))
    , m_shell(g_settings_new("org.gnome.shell"))
{
}

DockValues DashToDock::values() const
{
    return m_settings.read(mappedDockKeys(DockKind::DashToDock));
}

void DashToDock::write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err)
{
    DockValues fitted = values;
    // Only a whole-number size is clamped, so 200 becomes 128 and 8 becomes 16; a value of another
    // type passes unchanged.
    if (auto size = fitted.find("dash-max-icon-size"); size != fitted.end()) {
        if (const auto *whole = std::get_if<std::int64_t>(&size->second))
            size->second = std::clamp<std::int64_t>(*whole, smallestIconSize, largestIconSize);
    }
    m_settings.write(fitted, resets, err);
}

std::optional<PinnedApp> DashToDock::installedApp(const PinnedApp &app) const
{
    const std::optional<PinnedApp> found = DesktopEntryApps::installed(app);
    if (!found)
        return std::nullopt;
    // Favourites are desktop-file ids: the one the shell finds first.
    std::optional<PinnedApp> byId = DesktopEntryApps::ofId(found->desktopId);
    // Where the id finds no entry, the one found by file stands.
    return byId ? byId : found;
}

std::optional<std::vector<PinnedApp>> DashToDock::pinnedApps() const
{
    std::vector<PinnedApp> apps;
    // Ids with no installed entry are dropped, so the result may be shorter than the setting; it
    // is never nothing.
    for (const std::string &id : m_shell.strings("favorite-apps")) {
        if (std::optional<PinnedApp> app = DesktopEntryApps::ofId(id))
            apps.push_back(std::move(*app));
    }
    return apps;
}

bool DashToDock::setPinnedApps(const std::vector<PinnedApp> &apps, std::ostream &)
{
    const std::vector<std::string> favourites = m_shell.strings("favorite-apps");
    const std::vector<std::string> list = DockTiles::slotted(
        favourites, [](const std::string &id) { return DesktopEntryApps::ofId(id).has_value(); }, apps,
        [](const PinnedApp &app) { return app.desktopId; });
    return m_shell.setStrings("favorite-apps", list);
}
