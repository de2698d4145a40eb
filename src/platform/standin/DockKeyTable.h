#pragma once

#include "platform/propertylist/PlistValue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The desktop docks whose settings the com.apple.dock domain is kept in step with.
enum class DockKind { Plank, DashToDock };

// What one GSettings key holds, in plain types: enum keys by their nick.
using DockValue = std::variant<bool, std::int64_t, double, std::string>;
// Keys of the dock's settings schema with their values.
using DockValues = std::map<std::string, DockValue>;

// One domain key and its counterpart in a dock's settings schema, the
// conversion both ways written once.
struct DockKeyMapping {
    std::string domainKey;
    // The dock keys `toDock` writes; they are reset when the domain key is deleted.
    std::vector<std::string> dockKeys;
    // Domain keys whose change changes this key's dock value too.
    std::vector<std::string> dependsOn;
    DockValues (*toDock)(const plist::Value &value, const plist::Dictionary &domain);
    // Nothing when the dock's value has no domain counterpart: the domain keeps its own.
    std::optional<plist::Value> (*fromDock)(const DockValues &dock);
    // What the domain key's absence means for the dock that holds `dock`:
    // the values to write, none when the dock means that already. Without
    // it, or when it gives nothing, the dock keys go back to their defaults.
    std::optional<DockValues> (*whenAbsent)(const DockValues &dock) = nullptr;
    // Whether the dock holds a setting of its own the domain has no word for,
    // which its absent key stands for; a value written then applies at the restart.
    bool (*absentFromDock)(const DockValues &dock) = nullptr;
};

// Every mapped key of the dock's settings. A domain key missing here has no
// counterpart in that dock and lives in the domain only:
//
//   domain key              Plank                        Dash to Dock
//   orientation             position                     dock-position
//   tilesize                icon-size                    dash-max-icon-size
//   autohide                hide-mode (auto / none;      dock-fixed, autohide
//                           its other modes: absent)
//   autohide-delay          unhide-delay (ms)            show-delay, manualhide
//   autohide-time-modifier  -                            animation-time
//   magnification           zoom-enabled                 -
//   largesize               zoom-percent (of tilesize)   -
//   static-only             -                            show-favorites (inverted)
//   scroll-to-open          -                            scroll-action
//   persistent-apps         dock-items + launchers       org.gnome.shell favorite-apps
//   single-app, showhidden, show-process-indicators, mineffect,
//   minimize-to-application, show-recents, springboard-rows/-columns: domain only
//
// A deleted autohide-delay means the usual delay before the dock comes back:
// a dock that waits already keeps its own wait, one that does not gets the
// domain's usual half second.
//
// Dock-less mode writes an autohide delay of 1000 s, which neither dock has a
// way to honour exactly: Plank waits that long to unhide (1,000,000 ms, the
// nearest it has), Dash to Dock takes it as manual hiding (shown only on its
// shortcut). The pinned items are kept apart: see DockTiles.
const std::vector<DockKeyMapping> &dockKeyMappings(DockKind dock);

// Every dock key the mappings read, for fetching them in one go.
std::vector<std::string> mappedDockKeys(DockKind dock);

// The delay, in seconds, from which the dock never comes back on its own.
constexpr double dockLessDelay = 1000;
// The delay, in seconds, that an absent autohide-delay stands for.
constexpr double usualDelay = 0.5;

// Equal as the domain means it: numbers by value whatever their type, the rest exactly.
bool sameDomainValue(const plist::Value &a, const plist::Value &b);
