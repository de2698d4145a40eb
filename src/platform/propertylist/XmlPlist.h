#pragma once

#include "platform/propertylist/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

// Reads the XML form of property lists in UTF-8, exactly or not at all: what
// this small reader does not know (another encoding, entities of a document
// type, a malformed document) is refused rather than guessed at.
namespace plist::xml {

std::optional<Value> read(std::string_view data, std::string &error);

} // namespace plist::xml
