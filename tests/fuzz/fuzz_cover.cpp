// Covers as the service reads them: the markers first, then the decoder on
// whatever the markers let through, an eighth of the size. Neither may
// crash, leak or read out of bounds on any upload.
#include "service/community/JpegDecoding.h"
#include "service/community/JpegMarkers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const JpegMarkers markers = JpegMarkers::read(input);
    // Frames the service would decode: a cover's size, not the fuzzer's time.
    if (markers.shape != JpegMarkers::Shape::Whole || markers.blocks > 64 * 64 || markers.scans > 64)
        return 0;
    JpegDecoding::decodes(input.first(markers.end), markers.frame);
    return 0;
}
