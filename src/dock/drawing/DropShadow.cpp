/*
 * Builds a shadow image from another image's alpha. The alpha is first copied into an integer
 * buffer. Each row and then each column is blurred with three running-sum box passes. The result
 * becomes premultiplied pixels of the requested colour. boxBlurLine does one pass over one line
 * and reads past its ends as zero, so the blur fades towards the borders. The shadow keeps the
 * source's size and device pixel ratio, so blur that would spread beyond the edges is lost.
 */
#include "dock/drawing/DropShadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One pass of a running-sum box blur over a line of alpha values.
void boxBlurLine(std::vector<int> &line, std::vector<int> &scratch, int halfWidth)
{
    const int n = int(line.size());
    // A halfWidth of 3 gives a window of 7 values, centred on the pixel being written.
    const int window = 2 * halfWidth + 1;
    int sum = 0;
    // Seeds the sum with the window around index 0; indices outside the line count as zero.
    for (int i = -halfWidth; i <= halfWidth; ++i)
        sum += (i >= 0 && i < n) ? line[size_t(i)] : 0;
    for (int i = 0; i < n; ++i) {
        // Integer division truncates: a window of 5 summing to 1274 writes 254, not 255.
        scratch[size_t(i)] = sum / window;
        const int leaving = i - halfWidth;
        const int entering = i + halfWidth + 1;
        // Slides the window one step by adding the value entering on the right and dropping the
        // one leaving on the left.
        sum += (entering < n ? line[size_t(entering)] : 0) - (leaving >= 0 ? line[size_t(leaving)] : 0);
    }
    // The result ends up in `line`, and `scratch` holds the old data for the next pass to
    // overwrite, so both must keep the same length.
    line.swap(scratch);
}

} // namespace

namespace DropShadow {

QImage of(const QImage &source, const QColor &color, double radius)
{
    // The conversion gives every pixel a 32-bit QRgb, so scan lines can be read as QRgb arrays
    // whatever the source format.
    const QImage alpha = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = alpha.width();
    const int height = alpha.height();
    std::vector<int> values(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(alpha.constScanLine(y));
        for (int x = 0; x < width; ++x)
            values[size_t(y) * size_t(width) + size_t(x)] = qAlpha(row[x]);
    }

    // Three box passes come close to a gaussian of about half the radius.
    const int halfWidth = std::max(0, int(std::lround(radius / 3.0)));
    // A radius of 10 rounds to halfWidth 3. A radius under 1.5 rounds to 0 and leaves the alpha
    // unblurred.
    if (halfWidth > 0) {
        std::vector<int> line, scratch;
        line.resize(size_t(width));
        scratch.resize(size_t(width));
        for (int y = 0; y < height; ++y) {
            std::copy_n(values.begin() + y * width, width, line.begin());
            for (int pass = 0; pass < 3; ++pass)
                boxBlurLine(line, scratch, halfWidth);
            std::copy_n(line.begin(), width, values.begin() + y * width);
        }
        // The same two buffers are reused for the columns once resized to the image's height.
        line.resize(size_t(height));
        scratch.resize(size_t(height));
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                line[size_t(y)] = values[size_t(y) * size_t(width) + size_t(x)];
            for (int pass = 0; pass < 3; ++pass)
                boxBlurLine(line, scratch, halfWidth);
            for (int y = 0; y < height; ++y)
                values[size_t(y) * size_t(width) + size_t(x)] = line[size_t(y)];
        }
    }

    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    // Matching the source's ratio lets the shadow be drawn at the same logical size as the source.
    shadow.setDevicePixelRatio(source.devicePixelRatio());
    const int r = color.red(), g = color.green(), b = color.blue(), a = color.alpha();
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Blurred alpha scaled by the colour's alpha: 200 with a colour alpha of 128 gives
            // 100.
            const int coverage = values[size_t(y) * size_t(width) + size_t(x)] * a / 255;
            // Channels are premultiplied by the coverage to match the format: red 255 at coverage
            // 100 stores 100.
            row[x] = qRgba(r * coverage / 255, g * coverage / 255, b * coverage / 255, coverage);
        }
    }
    return shadow;
}

} // namespace DropShadow
