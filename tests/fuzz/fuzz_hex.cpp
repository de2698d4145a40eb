// Colours as hex text, typed, stored or shared: a colour that reads writes as
// seven characters that read as the same colour, whatever its components.
#include "items/HexColor.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<QColor> colour = colorFromHex(text)) {
        const std::optional<QString> hex = hexString(*colour);
        if (!hex || hex->size() != 7 || colorFromHex(*hex) != colour)
            abort();
    }
    if (size >= 3 * sizeof(float)) {
        float components[3];
        std::memcpy(components, data, sizeof components);
        const QColor extended = QColor::fromRgbF(components[0], components[1], components[2]);
        if (const std::optional<QString> hex = hexString(extended); hex && hex->size() != 7)
            abort();
    }
    return 0;
}
