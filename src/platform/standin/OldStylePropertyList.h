#pragma once

#include "platform/propertylist/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

// The old-style text form of property lists that the defaults tool takes on its
// command line ('{"tile-type"="spacer-tile";}') and prints values in, as UTF-8.
namespace OldStylePropertyList {

// Strings, arrays, dictionaries and <hex> data; nothing unless the whole text
// is one such value.
std::optional<plist::Value> parse(std::string_view text);

// A value as the defaults tool prints it: booleans as 1 or 0, reals in their
// shortest form ("-0" for negative zero), strings bare at the top level and
// quoted inside collections where they need it, collections over several
// indented lines, a UID as "<CFKeyedArchiverUID>{value = 5}", a null as "<null>".
std::string format(const plist::Value &value);

} // namespace OldStylePropertyList
