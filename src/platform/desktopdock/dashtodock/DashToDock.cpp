/*
 * Finds Dash to Dock, under either of two extension ids, and drives it through two GSettings
 * objects: the extension's schema for the dock's keys, and GNOME Shell's schema whose favourites
 * list stands for the pinned apps. Before the generic GSettings write, the icon size is held to
 * the range the installed extension's preferences slider offers, read from its Settings.ui with a
 * GMarkup parser, and the animation time is kept non-negative. Pinned apps are matched to
 * favourites by desktop-file id through DesktopEntryApps, and setPinnedApps re-slots the current
 * favourites so that entries it does not manage keep their neighbours.
 */
#include "platform/desktopdock/dashtodock/DashToDock.h"

#include "platform/desktopdock/DesktopEntryApps.h"
#include "platform/desktopdock/DesktopSession.h"

#include <gio/gio.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// Searched in this order, both for the preferences file and in the shell's enabled list.
const char *const extensionIds[] = { "dash-to-dock@micxgx.gmail.com", "ubuntu-dock@ubuntu.com" };

// The lower and upper bounds of one GtkAdjustment of a GtkBuilder file.
struct AdjustmentReader {
    explicit AdjustmentReader(const char *adjustment)
        : id(adjustment)
    {
    }

    const char *id;
    bool inside = false;
    std::string property;
    std::optional<double> lower, upper;

    static void start(GMarkupParseContext *, const gchar *element, const gchar **names, const gchar **values,
        gpointer data, GError **)
    {
        auto *self = static_cast<AdjustmentReader *>(data);
        const auto attribute = [&](const char *wanted) -> const gchar * {
            for (int i = 0; names[i]; ++i) {
                if (std::strcmp(names[i], wanted) == 0)
                    return values[i];
            }
            return nullptr;
        };
        // Every object start sets `inside` afresh, so an object with another id ends the match.
        if (std::strcmp(element, "object") == 0)
            self->inside = g_strcmp0(attribute("id"), self->id) == 0;
        else if (self->inside && std::strcmp(element, "property") == 0)
            self->property = attribute("name") ? attribute("name") : "";
    }

    static void end(GMarkupParseContext *, const gchar *element, gpointer data, GError **)
    {
        auto *self = static_cast<AdjustmentReader *>(data);
        if (std::strcmp(element, "object") == 0)
            self->inside = false;
        // Cleared at every end tag, so text after a property closes is not read as a bound.
        self->property.clear();
    }

    static void text(GMarkupParseContext *, const gchar *text, gsize length, gpointer data, GError **)
    {
        auto *self = static_cast<AdjustmentReader *>(data);
        if (self->property != "lower" && self->property != "upper")
            return;
        double value = 0;
        // The whole text must parse; empty text or trailing characters leave the bound unset.
        const auto [end, error] = std::from_chars(text, text + length, value);
        if (error == std::errc() && end == text + length)
            (self->property == "lower" ? self->lower : self->upper) = value;
    }
};

// The icon sizes the installed extension's preferences offer, as the slider
// of its interface file sets them; nothing where that file cannot be read.
std::optional<std::pair<int, int>> offeredIconSizes()
{
    // The user's data folder comes before the system ones, so a copy installed for the user is
    // found first.
    std::vector<std::string> folders { g_get_user_data_dir() };
    for (const gchar *const *folder = g_get_system_data_dirs(); *folder; ++folder)
        folders.emplace_back(*folder);
    for (const char *id : extensionIds) {
        for (const std::string &folder : folders) {
            gchar *contents = nullptr;
            gsize length = 0;
            const std::string file = folder + "/gnome-shell/extensions/" + id + "/Settings.ui";
            if (!g_file_get_contents(file.c_str(), &contents, &length, nullptr))
                continue;
            AdjustmentReader reader("icon_size_adjustment");
            const GMarkupParser parser { AdjustmentReader::start, AdjustmentReader::end, AdjustmentReader::text,
                nullptr, nullptr };
            GMarkupParseContext *context = g_markup_parse_context_new(&parser, GMarkupParseFlags(0), &reader, nullptr);
            const bool parsed = g_markup_parse_context_parse(context, contents, gssize(length), nullptr)
                && g_markup_parse_context_end_parse(context, nullptr);
            g_markup_parse_context_free(context);
            g_free(contents);
            // Bounds are accepted only when 1 ≤ lower ≤ upper ≤ 1024; e.g. 16 and 64 give (16,
            // 64). Fractional bounds are truncated by int().
            if (parsed && reader.lower && reader.upper && *reader.lower >= 1 && *reader.lower <= *reader.upper
                && *reader.upper <= 1024)
                return std::pair(int(*reader.lower), int(*reader.upper));
            // The first file that can be read decides, even when its bounds are unusable; later
            // folders and ids are not tried.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool enabledInTheShell()
{
    // This wrapper owns the shell's settings object and releases it on return.
    const GSettingsValues shell(g_settings_new("org.gnome.shell"));
    for (const std::string &uuid : shell.strings("enabled-extensions")) {
        if (std::find(std::begin(extensionIds), std::end(extensionIds), uuid) != std::end(extensionIds))
            return true;
    }
    return false;
}

} // namespace

std::optional<FoundDesktopDock> DashToDock::find(const SessionBus &session)
{
    // Both schemas must be installed, since the constructor opens a settings object on each.
    if (!GSettingsValues::hasSchema("org.gnome.shell.extensions.dash-to-dock")
        || !GSettingsValues::hasSchema("org.gnome.shell"))
        return std::nullopt;
    // A running shell is enough; otherwise the shell must list one of the extension ids as
    // enabled.
    const bool running = session.owns("org.gnome.Shell");
    if (!running && !enabledInTheShell())
        return std::nullopt;
    return FoundDesktopDock { running, std::make_unique<DashToDock>() };
}

DashToDock::DashToDock()
    : m_settings(g_settings_new("org.gnome.shell.extensions.dash-to-dock"))
    , m_shell(g_settings_new("org.gnome.shell"))
{
}

DockValues DashToDock::values() const
{
    return m_settings.read(mappedDockKeys(keyTable()));
}

void DashToDock::write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err)
{
    // A copy, so the clamping leaves the caller's values as they were.
    DockValues fitted = values;
    if (auto size = fitted.find("dash-max-icon-size"); size != fitted.end()) {
        if (const auto *whole = std::get_if<std::int64_t>(&size->second)) {
            // With no readable slider, 16..128 applies; e.g. 200 becomes 128, or 64 when the
            // slider offers 16 to 64.
            const auto [smallest, largest] = offeredIconSizes().value_or(std::pair(smallestIconSize, largestIconSize));
            // Only whole numbers are clamped here; a real icon size is left to fitted, which
            // rounds it.
            size->second = std::clamp<std::int64_t>(*whole, smallest, largest);
        }
    }
    if (auto time = fitted.find("animation-time"); time != fitted.end()) {
        if (const auto *seconds = std::get_if<double>(&time->second))
            time->second = std::max(*seconds, 0.0);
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
    // When the id finds no entry, the installed match stands.
    return byId ? byId : found;
}

std::optional<std::vector<PinnedApp>> DashToDock::pinnedApps() const
{
    std::vector<PinnedApp> apps;
    // Ids that do not resolve are skipped, so favourites of uninstalled apps are left out; this
    // never answers nothing.
    for (const std::string &id : m_shell.strings("favorite-apps")) {
        if (std::optional<PinnedApp> app = DesktopEntryApps::ofId(id))
            apps.push_back(std::move(*app));
    }
    return apps;
}

bool DashToDock::setPinnedApps(const std::vector<PinnedApp> &apps, std::ostream &)
{
    const std::vector<std::string> favourites = m_shell.strings("favorite-apps");
    // A favourite that does not resolve has no URL, so slotted treats it as an item that is not an
    // app and keeps it between its neighbours.
    const auto urlOf = [](const std::string &id) {
        const std::optional<PinnedApp> app = DesktopEntryApps::ofId(id);
        return app ? std::optional(app->url) : std::nullopt;
    };
    const std::vector<std::string> list
        = PinnedApps::slotted(favourites, urlOf, apps, [](const PinnedApp &app) { return app.desktopId; });
    // The list is stored and applied at once.
    return m_shell.setStrings("favorite-apps", list);
}
