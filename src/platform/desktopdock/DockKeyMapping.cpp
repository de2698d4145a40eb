/*
 * Holds the pieces the dock key tables share: every dock key a table maps, collected in one list;
 * domain values compared as the domain means them; and plist values converted to and from plain
 * numbers, flags and texts.
 */
#include "platform/desktopdock/DockKeyMapping.h"

#include "platform/propertylist/BinaryPlist.h"

#include <algorithm>
#include <cmath>

std::vector<std::string> mappedDockKeys(const std::vector<DockKeyMapping> &mappings)
{
    std::vector<std::string> keys;
    for (const DockKeyMapping &mapping : mappings)
        keys.insert(keys.end(), mapping.dockKeys.begin(), mapping.dockKeys.end());
    return keys;
}

bool sameDomainValue(const plist::Value &a, const plist::Value &b)
{
    // Numbers of any type compare by value, so integer 1 equals real 1.0. A number against a
    // non-number is unequal; everything else is compared by its binary plist encoding.
    const std::optional<double> x = DockKeyConversions::numberOf(a);
    const std::optional<double> y = DockKeyConversions::numberOf(b);
    if (x || y)
        return x == y;
    return plist::binary::write(a) == plist::binary::write(b);
}

namespace DockKeyConversions {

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

std::optional<bool> boolOf(const plist::Value &value)
{
    if (const auto *flag = value.get<bool>())
        return *flag;
    // Any non-zero number is true, so 0.5 gives true.
    if (const std::optional<double> number = numberOf(value))
        return *number != 0;
    if (const auto *text = value.get<plist::String>()) {
        // Text is compared without ASCII case, so "YES" is true; any other word gives nothing.
        const std::string word = plist::lowerAscii(plist::toUtf8(*text));
        if (word == "true" || word == "yes" || word == "1")
            return true;
        if (word == "false" || word == "no" || word == "0")
            return false;
    }
    return std::nullopt;
}

std::optional<std::string> textOf(const plist::Value &value)
{
    if (const auto *text = value.get<plist::String>())
        return plist::toUtf8(*text);
    return std::nullopt;
}

std::int64_t whole(double value)
{
    // The value is clamped first so llround cannot overflow: 2.5 gives 3, 1e20 gives
    // 1000000000000000, and NaN or an infinity gives 0.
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

} // namespace DockKeyConversions
