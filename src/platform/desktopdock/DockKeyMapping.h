#pragma once

#include "platform/propertylist/PlistValue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What one GSettings key holds, in plain types: enum keys by their nick.
using DockValue = std::variant<bool, std::int64_t, double, std::string>;
// Keys of a dock's settings with their values.
using DockValues = std::map<std::string, DockValue>;

// One key of the com.apple.dock domain (NativeDockKeys names them) and its
// counterpart in a desktop dock's settings, the conversion both ways written
// once. Each dock holds its own table of them (DesktopDock::keyMappings); a
// domain key missing there has no counterpart in that dock and lives in the
// domain only.
struct DockKeyMapping {
    std::string_view domainKey;
    // The dock keys `toDock` writes; they are reset when the domain key is deleted.
    std::vector<std::string> dockKeys;
    // Domain keys whose change changes this key's dock value too.
    std::vector<std::string_view> dependsOn;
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

// Every dock key a table maps, for fetching them in one go.
std::vector<std::string> mappedDockKeys(const std::vector<DockKeyMapping> &mappings);

// Equal as the domain means it: numbers by value whatever their type, the rest exactly.
bool sameDomainValue(const plist::Value &a, const plist::Value &b);

// The conversions the docks' tables share.
namespace DockKeyConversions {

// A domain value as a number, a flag ("yes", 1, true…) or a text; nothing
// when it is none of those.
std::optional<double> numberOf(const plist::Value &value);
std::optional<bool> boolOf(const plist::Value &value);
std::optional<std::string> textOf(const plist::Value &value);

// The nearest whole number, within ±10^15; 0 for what is no number.
std::int64_t whole(double value);
plist::Value real(double value);
plist::Value text(const std::string &value);

// A dock value of the type asked for (a whole number serves as a real one).
template <typename T>
std::optional<T> dockValue(const DockValues &dock, const std::string &key)
{
    const auto it = dock.find(key);
    if (it == dock.end())
        return std::nullopt;
    if (const T *value = std::get_if<T>(&it->second))
        return *value;
    if constexpr (std::is_same_v<T, double>) {
        if (const auto *number = std::get_if<std::int64_t>(&it->second))
            return double(*number);
    }
    return std::nullopt;
}

// A number as the dock's whole number `Key`, and back.
template <const char *Key>
DockValues wholeNumber(const plist::Value &value, const plist::Dictionary &)
{
    const std::optional<double> number = numberOf(value);
    return number ? DockValues { { Key, whole(*number) } } : DockValues {};
}

template <const char *Key>
std::optional<plist::Value> wholeNumberBack(const DockValues &dock)
{
    const std::optional<double> number = dockValue<double>(dock, Key);
    return number ? std::optional(real(*number)) : std::nullopt;
}

// A flag as the dock's flag `Key`, or its opposite, and back.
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

} // namespace DockKeyConversions
