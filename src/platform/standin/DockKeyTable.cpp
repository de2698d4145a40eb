#include "platform/standin/DockKeyTable.h"

#include "platform/propertylist/BinaryPlist.h"

#include <algorithm>
#include <cmath>

namespace {

// Integers of either sign become doubles, so 48 and 48.0 count as the same number.
std::optional<double> numberOf(const plist::Value &value)
{
    if (const auto *number = value.get<double>())
        return *number;
    if (const auto *number = value.get<std::int64_t>())
        return double(*number);
    if (const auto *number = value.get<std::uint64_t>())
        return double(*number);
    return std::nullopt;
}

// A number counts as a boolean by being non-zero; a string counts through the words true/yes/1 and
// false/no/0 in any case; other text gives nothing.
std::optional<bool> boolOf(const plist::Value &value)
{
    if (const auto *flag = value.get<bool>())
        return *flag;
    if (const std::optional<double> number = numberOf(value))
        return *number != 0;
    if (const auto *text = value.get<plist::String>()) {
        const std::string word = plist::lowerAscii(plist::toUtf8(*text));
        if (word == "true" || word == "yes" || word == "1")
            return true;
        if (word == "false" || word == "no" || word == "0")
            return false;
    }
    return std::nullopt;
}

// Only strings: a number is not turned into text.
std::optional<std::string> textOf(const plist::Value &value)
{
    if (const auto *text = value.get<plist::String>())
        return plist::toUtf8(*text);
    return std::nullopt;
}

// A dock value of another type than T gives nothing, except that a whole number is read as a
// double when T is double.
template <typename T>
std::optional<T> dockValue(const DockValues &dock, const std::string &key)
{
    const auto it = dock.find(key);
    if (it == dock.end())
        return std::nullopt;
    if (const T *value = std::get_if<T>(&it->second))
        return *value;
    if constexpr (std::is_same_v<T, double>) {
        if (const auto *whole = std::get_if<std::int64_t>(&it->second))
            return double(*whole);
    }
    return std::nullopt;
}

// Clamps to plus or minus 1e15 and rounds to the nearest whole number; infinity and NaN give 0.
// Example: 47.6 gives 48, and 1e20 gives 1e15.
std::int64_t whole(double value)
{
    return std::isfinite(value) ? std::int64_t(std::llround(std::clamp(value, -1e15, 1e15))) : 0;
}

plist::Value real(double value)
{
    return plist::Value { value };
}

plist::Value text(const std::string &value)
{
    return plist::Value { plist::toUtf16(value) };
}

// Positions: the domain's words and Plank's nicks are the same; Dash to Dock
// spells them in capitals. Neither top edge has a domain counterpart.
DockValues plankPosition(const plist::Value &value, const plist::Dictionary &)
{
    // Only the three shared sides convert; any other text, or a value that is not text, writes
    // nothing.
    const std::optional<std::string> side = textOf(value);
    if (side == "bottom" || side == "left" || side == "right")
        return { { "position", *side } };
    return {};
}

std::optional<plist::Value> plankPositionBack(const DockValues &dock)
{
    // A dock position outside the three gives nothing, so the domain keeps its own value.
    const std::optional<std::string> side = dockValue<std::string>(dock, "position");
    if (side == "bottom" || side == "left" || side == "right")
        return text(*side);
    return std::nullopt;
}

// The same three sides in capitals; everything else writes nothing.
DockValues dashPosition(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<std::string> side = textOf(value);
    if (side == "bottom")
        return { { "dock-position", std::string("BOTTOM") } };
    if (side == "left")
        return { { "dock-position", std::string("LEFT") } };
    if (side == "right")
        return { { "dock-position", std::string("RIGHT") } };
    return {};
}

std::optional<plist::Value> dashPositionBack(const DockValues &dock)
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

// Key is a template argument, so one function serves each key name used in the tables.
template <const char *Key>
DockValues wholeNumber(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<double> number = numberOf(value);
    // Rounded through whole, so 47.6 writes 48.
    return number ? DockValues { { Key, whole(*number) } } : DockValues {};
}

template <const char *Key>
std::optional<plist::Value> wholeNumberBack(const DockValues &dock)
{
    const std::optional<double> number = dockValue<double>(dock, Key);
    // Read back as a real, even though the dock holds a whole number.
    return number ? std::optional(real(*number)) : std::nullopt;
}

template <const char *Key>
DockValues seconds(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<double> number = numberOf(value);
    // Unlike wholeNumber the fraction is kept, but a non-finite number writes nothing.
    return number && std::isfinite(*number) ? DockValues { { Key, *number } } : DockValues {};
}

template <const char *Key>
std::optional<plist::Value> secondsBack(const DockValues &dock)
{
    const std::optional<double> number = dockValue<double>(dock, Key);
    return number ? std::optional(real(*number)) : std::nullopt;
}

// With Inverted the boolean is flipped both ways: true is written to the dock as false and read
// back as true.
template <const char *Key, bool Inverted = false>
DockValues flag(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<bool> on = boolOf(value);
    return on ? DockValues { { Key, *on != Inverted } } : DockValues {};
}

template <const char *Key, bool Inverted = false>
std::optional<plist::Value> flagBack(const DockValues &dock)
{
    const std::optional<bool> on = dockValue<bool>(dock, Key);
    return on ? std::optional(plist::Value { *on != Inverted }) : std::nullopt;
}

DockValues plankHideMode(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<bool> hides = boolOf(value);
    // true writes the mode "auto" and false the mode "none".
    return hides ? DockValues { { "hide-mode", std::string(*hides ? "auto" : "none") } } : DockValues {};
}

std::optional<plist::Value> plankHideModeBack(const DockValues &dock)
{
    const std::optional<std::string> mode = dockValue<std::string>(dock, "hide-mode");
    // "auto" reads back as true and "none" as false; other modes give nothing.
    if (mode == "auto" || mode == "none")
        return plist::Value { *mode == "auto" };
    return std::nullopt;
}

// Plank's other modes (its default, intelligent, and those dodging windows)
// hide it behind windows only: the domain has no word for them, and a
// written autohide, true or false, replaces them.
bool plankHidesItsOwnWay(const DockValues &dock)
{
    const std::optional<std::string> mode = dockValue<std::string>(dock, "hide-mode");
    // True only for a mode that is set and is neither "auto" nor "none"; an absent hide-mode is
    // not one of them.
    return mode && *mode != "auto" && *mode != "none";
}

DockValues plankUnhideDelay(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<double> delay = numberOf(value);
    // Seconds in the domain, milliseconds in the dock: 0.5 s writes 500.
    return delay ? DockValues { { "unhide-delay", whole(*delay * 1000) } } : DockValues {};
}

std::optional<plist::Value> plankUnhideDelayBack(const DockValues &dock)
{
    const std::optional<double> delay = dockValue<double>(dock, "unhide-delay");
    // Example: 250 ms reads back as 0.25.
    return delay ? std::optional(real(*delay / 1000)) : std::nullopt;
}

std::optional<DockValues> plankUsualDelay(const DockValues &dock)
{
    const std::optional<double> delay = dockValue<double>(dock, "unhide-delay");
    // A delay above zero and below the dock-less 1,000,000 ms is kept by returning no values.
    // Zero, no value or the dock-less wait gets 500 ms instead.
    if (delay && *delay > 0 && *delay < dockLessDelay * 1000)
        return DockValues {};
    return DockValues { { "unhide-delay", whole(usualDelay * 1000) } };
}

// Plank magnifies by a percentage of the icon size, the domain to a size in points.
DockValues plankZoom(const plist::Value &value, const plist::Dictionary &domain)
{
    // Needs tilesize in the domain. Without it, or with a size of zero or less, nothing is
    // written, so the division below never has a zero divisor.
    const std::optional<double> large = numberOf(value);
    const auto tile = domain.find(u"tilesize");
    const std::optional<double> size = tile == domain.end() ? std::nullopt : numberOf(tile->second);
    if (!large || !size || *size <= 0)
        return {};
    // Example: largesize 128 over tilesize 64 gives 200 percent.
    return { { "zoom-percent", whole(*large / *size * 100) } };
}

std::optional<plist::Value> plankZoomBack(const DockValues &dock)
{
    const std::optional<double> percent = dockValue<double>(dock, "zoom-percent");
    const std::optional<double> size = dockValue<double>(dock, "icon-size");
    // Example: icon-size 64 at 200 percent reads back as 128, rounded to a whole size.
    return percent && size ? std::optional(real(std::round(*size * *percent / 100))) : std::nullopt;
}

// Fixed means always shown; otherwise Dash to Dock hides by its own rules.
DockValues dashAutohide(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<bool> hides = boolOf(value);
    // Both keys are written, each the opposite of the other; only dock-fixed is read back.
    return hides ? DockValues { { "dock-fixed", !*hides }, { "autohide", *hides } } : DockValues {};
}

std::optional<plist::Value> dashAutohideBack(const DockValues &dock)
{
    const std::optional<bool> fixed = dockValue<bool>(dock, "dock-fixed");
    return fixed ? std::optional(plist::Value { !*fixed }) : std::nullopt;
}

DockValues dashShowDelay(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<double> delay = numberOf(value);
    if (!delay || !std::isfinite(*delay))
        return {};
    // manualhide turns on from the dock-less 1000 seconds upward, while the delay itself is still
    // written as given.
    return { { "show-delay", *delay }, { "manualhide", *delay >= dockLessDelay } };
}

std::optional<plist::Value> dashShowDelayBack(const DockValues &dock)
{
    // With manualhide on, the delay reads as 1000 whatever show-delay holds, so dock-less mode
    // reads back exactly.
    if (dockValue<bool>(dock, "manualhide") == true)
        return real(dockLessDelay);
    const std::optional<double> delay = dockValue<double>(dock, "show-delay");
    return delay ? std::optional(real(*delay)) : std::nullopt;
}

// Dash to Dock's own default delay is a usual one.
std::optional<DockValues> dashUsualDelay(const DockValues &dock)
{
    const std::optional<double> delay = dockValue<double>(dock, "show-delay");
    // The dock's wait is kept only when manual hiding is off and the delay is above zero;
    // otherwise nothing is returned and the keys go back to their defaults.
    if (dockValue<bool>(dock, "manualhide") == false && delay && *delay > 0)
        return DockValues {};
    return std::nullopt;
}

DockValues dashScrollAction(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<bool> opens = boolOf(value);
    return opens ? DockValues { { "scroll-action", std::string(*opens ? "cycle-windows" : "do-nothing") } }
                 : DockValues {};
}

std::optional<plist::Value> dashScrollActionBack(const DockValues &dock)
{
    const std::optional<std::string> action = dockValue<std::string>(dock, "scroll-action");
    // Any action other than "do-nothing" reads as true, not only "cycle-windows".
    return action ? std::optional(plist::Value { *action != "do-nothing" }) : std::nullopt;
}

// Named arrays with static storage, since a string literal cannot be a template argument.
constexpr char iconSize[] = "icon-size";
constexpr char zoomEnabled[] = "zoom-enabled";
constexpr char maxIconSize[] = "dash-max-icon-size";
constexpr char animationTime[] = "animation-time";
constexpr char showFavorites[] = "show-favorites";

} // namespace

const std::vector<DockKeyMapping> &dockKeyMappings(DockKind dock)
{
    static const std::vector<DockKeyMapping> plank {
        { "orientation", { "position" }, {}, plankPosition, plankPositionBack },
        { "tilesize", { "icon-size" }, {}, wholeNumber<iconSize>, wholeNumberBack<iconSize> },
        { "autohide", { "hide-mode" }, {}, plankHideMode, plankHideModeBack, nullptr, plankHidesItsOwnWay },
        { "autohide-delay", { "unhide-delay" }, {}, plankUnhideDelay, plankUnhideDelayBack, plankUsualDelay },
        { "magnification", { "zoom-enabled" }, {}, flag<zoomEnabled>, flagBack<zoomEnabled> },
        { "largesize", { "zoom-percent" }, { "tilesize" }, plankZoom, plankZoomBack },
    };
    static const std::vector<DockKeyMapping> dashToDock {
        { "orientation", { "dock-position" }, {}, dashPosition, dashPositionBack },
        { "tilesize", { "dash-max-icon-size" }, {}, wholeNumber<maxIconSize>, wholeNumberBack<maxIconSize> },
        { "autohide", { "dock-fixed", "autohide" }, {}, dashAutohide, dashAutohideBack },
        { "autohide-delay", { "show-delay", "manualhide" }, {}, dashShowDelay, dashShowDelayBack, dashUsualDelay },
        { "autohide-time-modifier", { "animation-time" }, {}, seconds<animationTime>, secondsBack<animationTime> },
        { "static-only", { "show-favorites" }, {}, flag<showFavorites, true>, flagBack<showFavorites, true> },
        { "scroll-to-open", { "scroll-action" }, {}, dashScrollAction, dashScrollActionBack },
    };
    // Any kind other than DockKind::Plank gets the second table.
    return dock == DockKind::Plank ? plank : dashToDock;
}

std::vector<std::string> mappedDockKeys(DockKind dock)
{
    std::vector<std::string> keys;
    for (const DockKeyMapping &mapping : dockKeyMappings(dock))
        keys.insert(keys.end(), mapping.dockKeys.begin(), mapping.dockKeys.end());
    return keys;
}

bool sameDomainValue(const plist::Value &a, const plist::Value &b)
{
    const std::optional<double> x = numberOf(a);
    const std::optional<double> y = numberOf(b);
    // When either side is a number, both must be numbers of equal value: 48 and 48.0 match, but 48
    // and the string "48" do not.
    if (x || y)
        return x == y;
    // Any other pair matches only when both encode to the same binary bytes.
    return plist::binary::write(a) == plist::binary::write(b);
}
