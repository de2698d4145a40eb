#pragma once

#include "platform/propertylist/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

// The XML form of property lists, read in UTF-8, in UTF-16 with its byte-order
// mark or in the ISO-8859-1 its declaration names, and written in UTF-8,
// exactly or not at all: what this small reader does not know (another
// encoding, entities of a document type, a malformed document) is refused
// rather than guessed at.
namespace plist::xml {

std::optional<Value> read(std::string_view data, std::string &error);
// Nothing for what this form cannot give back as it is: text XML cannot carry
// (control characters, unpaired surrogates), a NaN other than the plain one,
// a date with a fraction of a second or past the years of four digits, a UID
// or a null, which this form has no element for, values nested too deeply.
std::optional<std::string> write(const Value &value);

} // namespace plist::xml
