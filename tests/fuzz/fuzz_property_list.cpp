// Property lists: whatever a file holds is read exactly or refused with a
// reason, and what was read is written in either form and read back to the
// same values; the program's reading into Qt's types takes what the codec takes.
#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/PlistCodec.h"
#include "platform/propertylist/PropertyList.h"
#include "platform/propertylist/XmlPlist.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string error;
    const std::optional<plist::Value> value = plist::read(input, error);
    const std::optional<QVariant> program = PropertyList::fromData(QByteArray(input.data(), qsizetype(size)));
    if (bool(program) != bool(value))
        abort();
    if (!value) {
        if (error.empty())
            abort();
        return 0;
    }
    const std::optional<std::string> binary = plist::binary::write(*value);
    if (!binary)
        abort();
    const std::optional<plist::Value> reread = plist::binary::read(*binary, error);
    if (!reread || plist::binary::write(*reread) != binary)
        abort();
    if (const std::optional<std::string> xml = plist::xml::write(*value)) {
        const std::optional<plist::Value> fromXml = plist::xml::read(*xml, error);
        if (!fromXml || plist::binary::write(*fromXml) != binary || plist::xml::write(*fromXml) != xml)
            abort();
    }
    return 0;
}
