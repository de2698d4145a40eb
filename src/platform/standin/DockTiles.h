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

} // namespace DockTiles
