// Dash to Dock's counterparts of the domain's keys. Plain C++ over the dock's
// values, without GIO, so that the table is checked without a dock.
#include "platform/desktopdock/dashtodock/DashToDock.h"

#include "platform/system/NativeDockKeys.h"

#include <cmath>

using namespace DockKeyConversions;

namespace {

// Named arrays, so they can be template arguments of wholeNumber and flag below.
constexpr char maxIconSize[] = "dash-max-icon-size";
constexpr char showFavorites[] = "show-favorites";

// Dash to Dock spells the domain's words in capitals; its top edge has no domain counterpart.
DockValues positionInCapitals(const plist::Value &value, const plist::Dictionary &)
{
    // Any other side, "top" included, or a value that is not text, writes nothing.
    const std::optional<std::string> side = textOf(value);
    if (side == "bottom")
        return { { "dock-position", std::string("BOTTOM") } };
    if (side == "left")
        return { { "dock-position", std::string("LEFT") } };
    if (side == "right")
        return { { "dock-position", std::string("RIGHT") } };
    return {};
}

// A missing value, or TOP, maps back to nothing.
std::optional<plist::Value> positionFromCapitals(const DockValues &dock)
{
    const std::optional<std::string> side = dockValue<std::string>(dock, "dock-position");
    if (side == "BOTTOM")
        return text("bottom");
    if (side == "LEFT")
        return text("left");
    if (side == "RIGHT")
        return text("right");
    return std::nullopt;
}

// Fixed means always shown; otherwise Dash to Dock hides by its own rules.
DockValues autohide(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<bool> hides = boolOf(value);
    // Both keys are always written together and opposite: hiding gives dock-fixed false and
    // autohide true.
    return hides ? DockValues { { "dock-fixed", !*hides }, { "autohide", *hides } } : DockValues {};
}

std::optional<plist::Value> autohideBack(const DockValues &dock)
{
    const std::optional<bool> fixed = dockValue<bool>(dock, "dock-fixed");
    // Reading back consults dock-fixed alone.
    return fixed ? std::optional(plist::Value { !*fixed }) : std::nullopt;
}

// Dock-less mode's delay is manual hiding: shown only on the dock's shortcut.
DockValues showDelay(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<double> delay = numberOf(value);
    // Non-numbers, NaN and infinities write nothing.
    if (!delay || !std::isfinite(*delay))
        return {};
    // The delay is stored as given, and manualhide turns on at dockLessDelay or above.
    return { { "show-delay", *delay }, { "manualhide", *delay >= NativeDockKeys::dockLessDelay } };
}

std::optional<plist::Value> showDelayBack(const DockValues &dock)
{
    // With manualhide on, the threshold is reported whatever show-delay holds.
    if (dockValue<bool>(dock, "manualhide") == true)
        return real(NativeDockKeys::dockLessDelay);
    const std::optional<double> delay = dockValue<double>(dock, "show-delay");
    return delay ? std::optional(real(*delay)) : std::nullopt;
}

// Dash to Dock's own default delay is a usual one.
std::optional<DockValues> usualShowDelay(const DockValues &dock)
{
    const std::optional<double> delay = dockValue<double>(dock, "show-delay");
    // An empty set only when manualhide is off and the delay is positive, nothing otherwise; e.g.
    // off with 0.25 gives the empty set, off with 0 gives nothing.
    if (dockValue<bool>(dock, "manualhide") == false && delay && *delay > 0)
        return DockValues {};
    return std::nullopt;
}

DockValues animationTime(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<double> seconds = numberOf(value);
    // Negative seconds pass here; DashToDock::write raises them to zero.
    return seconds && std::isfinite(*seconds) ? DockValues { { "animation-time", *seconds } } : DockValues {};
}

std::optional<plist::Value> animationTimeBack(const DockValues &dock)
{
    const std::optional<double> seconds = dockValue<double>(dock, "animation-time");
    return seconds ? std::optional(real(*seconds)) : std::nullopt;
}

DockValues scrollAction(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<bool> opens = boolOf(value);
    // true becomes cycle-windows and false do-nothing.
    return opens ? DockValues { { "scroll-action", std::string(*opens ? "cycle-windows" : "do-nothing") } }
                 : DockValues {};
}

std::optional<plist::Value> scrollActionBack(const DockValues &dock)
{
    const std::optional<std::string> action = dockValue<std::string>(dock, "scroll-action");
    // Any action other than do-nothing reads back as true.
    return action ? std::optional(plist::Value { *action != "do-nothing" }) : std::nullopt;
}

} // namespace

const std::vector<DockKeyMapping> &DashToDock::keyTable()
{
    namespace K = NativeDockKeys;
    // Built once on first use; each row ties a domain key to the dock keys it writes, with its
    // conversions there and back, and the delay row adds its usual-value check.
    static const std::vector<DockKeyMapping> table {
        { K::dockPosition.domainKey, { "dock-position" }, {}, positionInCapitals, positionFromCapitals },
        { K::dockSize.domainKey, { maxIconSize }, {}, wholeNumber<maxIconSize>, wholeNumberBack<maxIconSize> },
        { K::autoHideDock.domainKey, { "dock-fixed", "autohide" }, {}, autohide, autohideBack },
        { K::hideShowDelay.domainKey, { "show-delay", "manualhide" }, {}, showDelay, showDelayBack, usualShowDelay },
        { K::animationSpeed.domainKey, { "animation-time" }, {}, animationTime, animationTimeBack },
        { K::activeAppsOnly.domainKey, { showFavorites }, {}, flag<showFavorites, true>, flagBack<showFavorites, true> },
        { K::scrollGestures.domainKey, { "scroll-action" }, {}, scrollAction, scrollActionBack },
    };
    return table;
}
