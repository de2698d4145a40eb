// The old-style values the defaults tool takes on its command line and prints.
#include "platform/standin/OldStylePropertyList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (const std::optional<plist::Value> value = OldStylePropertyList::parse(text))
        OldStylePropertyList::format(*value);
    return 0;
}
