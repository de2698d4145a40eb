// Plank's counterparts of the domain's keys. Plain C++ over the dock's values,
// without GIO, so that the table is checked without a dock.
#include "platform/desktopdock/plank/PlankDock.h"

#include "platform/system/NativeDockKeys.h"

#include <cmath>

using namespace DockKeyConversions;

namespace {

constexpr char iconSize[] = "icon-size";
constexpr char zoomEnabled[] = "zoom-enabled";

// The domain's words are Plank's nicks; its top edge has no domain counterpart.
DockValues position(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<std::string> side = textOf(value);
    if (side == "bottom" || side == "left" || side == "right")
        return { { "position", *side } };
    return {};
}

std::optional<plist::Value> positionBack(const DockValues &dock)
{
    const std::optional<std::string> side = dockValue<std::string>(dock, "position");
    if (side == "bottom" || side == "left" || side == "right")
        return text(*side);
    return std::nullopt;
}

DockValues hideMode(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<bool> hides = boolOf(value);
    return hides ? DockValues { { "hide-mode", std::string(*hides ? "auto" : "none") } } : DockValues {};
}

std::optional<plist::Value> hideModeBack(const DockValues &dock)
{
    const std::optional<std::string> mode = dockValue<std::string>(dock, "hide-mode");
    if (mode == "auto" || mode == "none")
        return plist::Value { *mode == "auto" };
    return std::nullopt;
}

// Plank's other modes (its default, intelligent, and those dodging windows)
// hide it behind windows only: the domain has no word for them, and a
// written autohide, true or false, replaces them.
bool hidesItsOwnWay(const DockValues &dock)
{
    const std::optional<std::string> mode = dockValue<std::string>(dock, "hide-mode");
    return mode && *mode != "auto" && *mode != "none";
}

// Plank waits in milliseconds. Dock-less mode's 1000 s is the longest wait
// it has (1,000,000 ms), short of never coming back.
DockValues unhideDelay(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<double> delay = numberOf(value);
    return delay ? DockValues { { "unhide-delay", whole(*delay * 1000) } } : DockValues {};
}

std::optional<plist::Value> unhideDelayBack(const DockValues &dock)
{
    const std::optional<double> delay = dockValue<double>(dock, "unhide-delay");
    return delay ? std::optional(real(*delay / 1000)) : std::nullopt;
}

// The usual delay: a Plank that waits keeps its own wait, one that does not
// gets the domain's usual half second.
std::optional<DockValues> usualUnhideDelay(const DockValues &dock)
{
    const std::optional<double> delay = dockValue<double>(dock, "unhide-delay");
    if (delay && *delay > 0 && *delay < NativeDockKeys::dockLessDelay * 1000)
        return DockValues {};
    return DockValues { { "unhide-delay", whole(NativeDockKeys::usualDelay * 1000) } };
}

// Plank magnifies by a percentage of the icon size, the domain to a size in points.
DockValues zoom(const plist::Value &value, const plist::Dictionary &domain)
{
    const std::optional<double> large = numberOf(value);
    const auto tile = domain.find(plist::toUtf16(NativeDockKeys::dockSize.domainKey));
    const std::optional<double> size = tile == domain.end() ? std::nullopt : numberOf(tile->second);
    if (!large || !size || *size <= 0)
        return {};
    return { { "zoom-percent", whole(*large / *size * 100) } };
}

std::optional<plist::Value> zoomBack(const DockValues &dock)
{
    const std::optional<double> percent = dockValue<double>(dock, "zoom-percent");
    const std::optional<double> size = dockValue<double>(dock, iconSize);
    return percent && size ? std::optional(real(std::round(*size * *percent / 100))) : std::nullopt;
}

} // namespace

const std::vector<DockKeyMapping> &PlankDock::keyTable()
{
    namespace K = NativeDockKeys;
    static const std::vector<DockKeyMapping> table {
        { K::dockPosition.domainKey, { "position" }, {}, position, positionBack },
        { K::dockSize.domainKey, { iconSize }, {}, wholeNumber<iconSize>, wholeNumberBack<iconSize> },
        { K::autoHideDock.domainKey, { "hide-mode" }, {}, hideMode, hideModeBack, nullptr, hidesItsOwnWay },
        { K::hideShowDelay.domainKey, { "unhide-delay" }, {}, unhideDelay, unhideDelayBack, usualUnhideDelay },
        { K::magnification.domainKey, { zoomEnabled }, {}, flag<zoomEnabled>, flagBack<zoomEnabled> },
        { K::magnificationSize.domainKey, { "zoom-percent" }, { K::dockSize.domainKey }, zoom, zoomBack },
    };
    return table;
}
