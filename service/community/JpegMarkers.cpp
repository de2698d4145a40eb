/*
 * Reads a JPEG's markers without decoding any pixels, filling a JpegMarkers with the frame size,
 * its 8×8 block count, whether it is arithmetic-coded, how many scans it has and their
 * entropy-coded bytes. read moves one position forward over fill bytes, marker codes and
 * length-prefixed segments. frameBlocks sizes a start-of-frame segment, and endOfScanData skips a
 * scan's entropy-coded data to the next real marker. Any break in the format returns at once with
 * the shape left Malformed, and running off the end gives Truncated. Only an end-of-image after a
 * frame and at least one scan gives Whole.
 */
#include "service/community/JpegMarkers.h"

#include <algorithm>

namespace {

constexpr uchar markerStart = 0xFF;
constexpr uchar startOfImage = 0xD8;
constexpr uchar endOfImage = 0xD9;
constexpr uchar startOfScan = 0xDA;

bool isStandalone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// SOF0 to SOF15, less the three codes of that range that mean something else.
bool isStartOfFrame(uchar marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isArithmeticFrame(uchar marker)
{
    return marker >= 0xC9;
}

int bigEndian16(QByteArrayView bytes, qsizetype at)
{
    return (uchar(bytes[at]) << 8) | uchar(bytes[at + 1]);
}

qint64 blocksAcross(qint64 samples, int factor, int largestFactor)
{
    // Scales the samples by factor over largestFactor, rounding up, then rounds up to whole
    // 8-sample blocks: 100 samples, factor 1 of largest 2 gives (101 / 2 = 50 + 7) / 8 = 7.
    return ((samples * factor + largestFactor - 1) / largestFactor + 7) / 8;
}

// The 8×8 blocks of a start-of-frame segment's components (each three
// bytes: its ID, its sampling factors, its table), or 0 when they are
// malformed: none, or factors outside 1 to 4.
qint64 frameBlocks(QByteArrayView segment, QSize frame)
{
    if (segment.size() < 6)
        return 0;
    const int components = uchar(segment[5]);
    // Each component takes three bytes after the count byte at offset 5, so a short segment cannot
    // hold them all.
    if (components == 0 || segment.size() < 6 + 3 * components)
        return 0;
    int widest = 0;
    int tallest = 0;
    for (int c = 0; c < components; ++c) {
        const auto factors = uchar(segment[6 + 3 * c + 1]);
        const int across = factors >> 4;
        const int down = factors & 0x0F;
        if (across < 1 || across > 4 || down < 1 || down > 4)
            return 0;
        widest = std::max(widest, across);
        tallest = std::max(tallest, down);
    }
    qint64 blocks = 0;
    // A second pass is needed because each component's blocks depend on the largest factors, which
    // are known only after the first pass.
    for (int c = 0; c < components; ++c) {
        const auto factors = uchar(segment[6 + 3 * c + 1]);
        blocks += blocksAcross(frame.width(), factors >> 4, widest)
            * blocksAcross(frame.height(), factors & 0x0F, tallest);
    }
    return blocks;
}

// Past a scan's entropy-coded data: stuffed bytes (FF 00) and restart
// markers belong to it, any other marker ends it.
qsizetype endOfScanData(QByteArrayView bytes, qsizetype pos)
{
    // Each step looks at the byte after an FF, so a lone FF as the last byte ends the loop and
    // returns the size.
    for (pos = bytes.indexOf(char(markerStart), pos); pos >= 0 && pos + 1 < bytes.size();
         pos = bytes.indexOf(char(markerStart), pos + 1)) {
        const auto next = uchar(bytes[pos + 1]);
        if (next != 0x00 && next != markerStart && !(next >= 0xD0 && next <= 0xD7))
            return pos;
    }
    // With no ending marker, returning the size makes read report Truncated on its next turn.
    return bytes.size();
}

} // namespace

JpegMarkers JpegMarkers::read(QByteArrayView bytes)
{
    JpegMarkers markers;
    if (bytes.size() < 2 || uchar(bytes[0]) != markerStart || uchar(bytes[1]) != startOfImage)
        return markers;
    qsizetype pos = 2;
    while (true) {
        if (pos >= bytes.size()) {
            markers.shape = Shape::Truncated;
            return markers;
        }
        if (uchar(bytes[pos]) != markerStart)
            return markers;
        // A run of FF bytes before a marker code is fill, and only the last one starts the marker.
        while (pos < bytes.size() && uchar(bytes[pos]) == markerStart)
            ++pos;
        if (pos >= bytes.size()) {
            markers.shape = Shape::Truncated;
            return markers;
        }
        const auto marker = uchar(bytes[pos++]);
        if (marker == endOfImage) {
            markers.shape = markers.frame.isValid() && markers.scans > 0 ? Shape::Whole : Shape::Malformed;
            markers.end = pos;
            return markers;
        }
        if (isStandalone(marker))
            continue;
        // A zero code or a second start-of-image breaks the format.
        if (marker == 0x00 || marker == startOfImage)
            return markers;
        if (pos + 2 > bytes.size()) {
            markers.shape = Shape::Truncated;
            return markers;
        }
        // The length counts its own two bytes but not the marker, so pos + length is where the
        // segment ends.
        const int length = bigEndian16(bytes, pos);
        if (length < 2)
            return markers;
        if (pos + length > bytes.size()) {
            markers.shape = Shape::Truncated;
            return markers;
        }
        if (isStartOfFrame(marker)) {
            if (markers.frame.isValid() || length < 8)
                return markers;
            // Measured from the length field, height sits at offset 3 and width at offset 5, and
            // QSize takes the width first.
            markers.frame = QSize(bigEndian16(bytes, pos + 5), bigEndian16(bytes, pos + 3));
            markers.arithmetic = isArithmeticFrame(marker);
            if (markers.frame.isEmpty())
                return markers;
            // The segment after its length: precision, height, width, components.
            markers.blocks = frameBlocks(bytes.sliced(pos + 2, length - 2), markers.frame);
            if (markers.blocks == 0)
                return markers;
        } else if (marker == startOfScan) {
            if (!markers.frame.isValid())
                return markers;
            ++markers.scans;
            // Scan data starts right after the scan header, and pos jumps to the next marker, so
            // the loop skips its pos += length.
            const qsizetype data = pos + length;
            pos = endOfScanData(bytes, data);
            markers.scanBytes += pos - data;
            continue;
        }
        pos += length;
    }
}
