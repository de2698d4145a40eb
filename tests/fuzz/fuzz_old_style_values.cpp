// The old-style values the defaults tool takes on its command line and prints.
#include "platform/standin/OldStylePropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<QVariant> value = OldStylePropertyList::parse(text))
        OldStylePropertyList::format(*value);
    return 0;
}
