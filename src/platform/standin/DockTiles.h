#pragma once

#include "platform/propertylist/PlistValue.h"

#include <optional>
#include <string>
#include <vector>

// An application pinned in the desktop's dock.
struct PinnedApp {
    std::string desktopId; // "firefox-esr.desktop"
    std::string name; // the desktop entry's Name
    std::string url; // the desktop entry's file URL
    friend bool operator==(const PinnedApp &, const PinnedApp &) = default;
};

// The domain's persistent-apps tiles and the dock's pinned applications.
namespace DockTiles {

// A file tile as the domain keeps one: the entry's file URL, its name as the
// label and its desktop-file id as the bundle identifier.
plist::Value tile(const PinnedApp &app);

// The applications of the tiles that stand for one (a file URL), in order;
// spacers and tiles without a URL are not the dock's.
std::vector<PinnedApp> apps(const plist::Array &tiles);

// `tiles` with its application tiles replaced, in order, by `apps`; other
// tiles (spacers) stay where they are.
plist::Array merged(const plist::Array &tiles, const std::vector<PinnedApp> &apps);

std::vector<std::string> urlsOf(const std::vector<PinnedApp> &apps);

// The pinned list that makes the domain's change since the dock's list was
// `read` to the dock's `current` list: apps the domain added or removed,
// and its order where it moved apps, while apps the dock gained or lost
// meanwhile stay so. Apps are told apart by URL.
std::vector<PinnedApp> mergedPins(
    const std::vector<std::string> &read, const std::vector<PinnedApp> &wanted, const std::vector<PinnedApp> &current);

// `items` with its applications (where `isApp` says so) replaced, in order, by
// `apps`, each made by `itemOf`; the other items keep their places. Apps
// beyond the old count follow the last application, or lead where there was none.
template <typename Item, typename IsApp, typename ItemOf>
std::vector<Item> slotted(const std::vector<Item> &items, IsApp isApp, const std::vector<PinnedApp> &apps, ItemOf itemOf)
{
    std::vector<Item> result;
    std::size_t next = 0;
    std::size_t afterLastApp = 0;
    for (const Item &item : items) {
        if (!isApp(item)) {
            result.push_back(item);
            continue;
        }
        if (next < apps.size())
            result.push_back(itemOf(apps[next++]));
        afterLastApp = result.size();
    }
    for (auto at = result.begin() + std::ptrdiff_t(afterLastApp); next < apps.size(); ++next)
        at = result.insert(at, itemOf(apps[next])) + 1;
    return result;
}

} // namespace DockTiles
