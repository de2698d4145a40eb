#pragma once

#include "platform/propertylist/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace plist {

// The value of a property list in either form, binary or XML, told apart by
// its first bytes; nothing when the bytes are not one, with the reason in `error`.
std::optional<Value> read(std::string_view data, std::string &error);

} // namespace plist
