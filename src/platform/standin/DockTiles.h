#pragma once

#include "platform/desktopdock/PinnedApp.h"
#include "platform/propertylist/PlistValue.h"

#include <string>
#include <vector>

// The domain's persistent-apps tiles and the dock's pinned applications.
namespace DockTiles {

// A file tile as the domain keeps one: the entry's file URL, its name as the
// label and its desktop-file id as the bundle identifier.
plist::Value tile(const PinnedApp &app);

// Whether `value` is a tile as the domain keeps one: a dictionary with its
// "tile-type" text or its "tile-data" dictionary.
bool isTile(const plist::Value &value);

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

} // namespace DockTiles
