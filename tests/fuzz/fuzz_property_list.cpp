// Property lists: whatever a file holds is read exactly or refused, and what
// was read is written and read back to the same bytes.
#include "platform/propertylist/PropertyList.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<QVariant> value = PropertyList::fromData(input, &error);
    if (!value) {
        if (error.isEmpty())
            abort();
        return 0;
    }
    const std::optional<QByteArray> binary = PropertyList::toData(*value, PropertyList::Format::Binary);
    if (!binary)
        abort();
    const std::optional<QVariant> reread = PropertyList::fromData(*binary);
    if (!reread || PropertyList::toData(*reread, PropertyList::Format::Binary) != binary)
        abort();
    if (const std::optional<QByteArray> xml = PropertyList::toData(*value, PropertyList::Format::Xml)) {
        const std::optional<QVariant> fromXml = PropertyList::fromData(*xml);
        if (!fromXml || PropertyList::toData(*fromXml, PropertyList::Format::Binary) != binary)
            abort();
    }
    return 0;
}
