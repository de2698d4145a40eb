// The defaults tool's own XML reader against the program's: whatever the
// tool reads, the program reads as the same values.
#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/PropertyList.h"
#include "platform/propertylist/XmlPlist.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string error;
    const std::optional<plist::Value> plain = plist::xml::read(input, error);
    if (!plain) {
        if (error.empty())
            abort();
        return 0;
    }
    const std::optional<QVariant> value = PropertyList::fromData(QByteArray(input.data(), qsizetype(size)));
    if (!value)
        abort();
    const std::optional<std::string> bytes = plist::binary::write(*plain);
    const std::optional<QByteArray> expected = PropertyList::toData(*value, PropertyList::Format::Binary);
    if (!bytes || !expected || QByteArray::fromStdString(*bytes) != *expected)
        abort();
    return 0;
}
