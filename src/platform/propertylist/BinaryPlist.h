#pragma once

#include "platform/propertylist/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

// The binary form of property lists ("bplist00"), read and written exactly.
// Reading refuses what a Value cannot carry as it is (a NUL in a string or
// key, an ASCII string that is not ASCII, sets, fill bytes, integers and UIDs
// past 64 bits), so that writing back what was read changes nothing.
namespace plist::binary {

bool isBinary(std::string_view data);
// Nothing when the bytes are not one, with the reason in `error`.
std::optional<Value> read(std::string_view data, std::string &error);
// Nothing when a string holds a NUL or the values nest too deeply.
std::optional<std::string> write(const Value &value);

} // namespace plist::binary
