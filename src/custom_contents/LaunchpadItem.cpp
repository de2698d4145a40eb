/*
 * Adds or removes, through the included-apps store, the pinned entry whose name, identifier and
 * path are the constants declared with it.
 */
#include "custom_contents/LaunchpadItem.h"

#include "items/IncludedAppsManager.h"

namespace LaunchpadItem {

void add(IncludedAppsManager &included)
{
    included.addIncludedApp(name, bundleIdentifier, filePath);
}

void removeFirst(IncludedAppsManager &included)
{
    const QList<MyIncludedApps> &apps = included.includedApps();
    // Matched by name alone, so any entry with that exact name matches, whatever its path.
    const auto first
        = std::find_if(apps.cbegin(), apps.cend(), [](const MyIncludedApps &app) { return app.name == name; });
    if (first != apps.cend()) {
        const QUuid id = first->id;
        included.removeIncludedApp(id);
    }
}

void update(IncludedAppsManager &included, bool shown)
{
    if (shown)
        add(included);
    else
        removeFirst(included);
}

} // namespace LaunchpadItem
