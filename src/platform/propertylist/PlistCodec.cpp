/*
 * Picks the binary reader when its signature test accepts the bytes, and the XML reader for
 * anything else.
 */
#include "platform/propertylist/PlistCodec.h"

#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/XmlPlist.h"

namespace plist {

std::optional<Value> read(std::string_view data, std::string &error)
{
    return binary::isBinary(data) ? binary::read(data, error) : xml::read(data, error);
}

} // namespace plist
