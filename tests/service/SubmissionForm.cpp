/*
 * Builds inputs for the service's upload tests: a multipart community-dock body laid out like the
 * program's, and JPEGs of several kinds. The cover goes through CommunityDockRequest's own
 * encoder, the progressive image through QImageWriter, and the CMYK and arithmetic-coded images
 * through libjpeg directly via one shared writer. withRepeatedScan enlarges a finished JPEG by
 * copying its last scan, keeping its start and end in place.
 */
#include "SubmissionForm.h"

#include "themes/CommunityDockRequest.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

// Each form gets a 1280×720 cover and a new boundary, so two forms never share one.
SubmissionForm::SubmissionForm()
    : image(coverJpeg(1280, 720))
    , boundary(CommunityDockRequest::newBoundary().toLatin1())
{
}

QByteArray SubmissionForm::contentType() const
{
    return "multipart/form-data; boundary=" + boundary;
}

QByteArray SubmissionForm::body() const
{
    QByteArray body;
    // The pairs refer to the members, so body() always sends their current values, in this fixed
    // order.
    const std::pair<const char *, const QByteArray &> fields[] = {
        { "displayName", displayName },
        { "authorEmail", authorEmail },
        { "title", title },
        { "description", description },
        { "isInstallable", isInstallable },
        { "themeData", themeData },
    };
    // Each part is a delimiter line, its disposition, a blank line and the value; an empty field
    // such as the default authorEmail still sends its part.
    for (const auto &[name, value] : fields) {
        body += "--" + boundary + "\r\n";
        body += QByteArray("Content-Disposition: form-data; name=\"") + name + "\"\r\n\r\n";
        body += value + "\r\n";
    }
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"image\"; filename=\"dock.jpg\"\r\n";
    body += "Content-Type: image/jpeg\r\n\r\n";
    body += image + "\r\n";
    // The closing delimiter carries the trailing "--" that ends the form.
    body += "--" + boundary + "--\r\n";
    return body;
}

QByteArray coverJpeg(int width, int height)
{
    QImage cover(width, height, QImage::Format_RGB32);
    cover.fill(QColor(0x21, 0x21, 0x21));
    // An encoding failure yields an empty array rather than no value.
    return CommunityDockRequest::jpegData(cover).value_or(QByteArray());
}

QByteArray withRepeatedScan(const QByteArray &jpeg, int times)
{
    // Example: a 1000-byte JPEG whose last scan starts at 600 keeps bytes 0–997, adds bytes
    // 600–997 `times` times, then the final two bytes, giving 1000 + 398×times bytes.
    const qsizetype scan = jpeg.lastIndexOf("\xFF\xDA");
    const qsizetype end = jpeg.size() - 2;
    return jpeg.first(end) + jpeg.sliced(scan, end - scan).repeated(times) + jpeg.sliced(end);
}

QByteArray progressiveJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(0x10, 0x20, 0x40));
    gradient.setColorAt(0.5, QColor(0xc8, 0x28, 0x5a));
    gradient.setColorAt(1, QColor(0xf0, 0xe8, 0xd0));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 3));
    // Lines start every 37 pixels along the top, e.g. at x = 0, 37 and 74 for width 100, each
    // crossing to the mirrored point at the bottom.
    for (int x = 0; x < width; x += 37)
        painter.drawLine(x, 0, width - x, height);
    painter.end();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Progressive writing splits the image into several scans instead of one.
    writer.setProgressiveScanWrite(true);
    writer.setQuality(90);
    writer.write(image);
    return buffer.data();
}

namespace {

// A JPEG whose every line is `row` (in `space`, of `components` samples a
// pixel), written with libjpeg as `configure` sets it up.
QByteArray jpegOfOneRow(int width, int height, J_COLOR_SPACE space, int components, std::vector<JSAMPLE> row,
    const std::function<void(jpeg_compress_struct &)> &configure)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and sets out and size when compression finishes.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    // Defaults are set before configure() runs, since calling jpeg_set_defaults later would undo
    // its settings.
    jpeg_set_defaults(&info);
    configure(info);
    jpeg_start_compress(&info, TRUE);
    // The same row is handed in for every line until the image height is reached.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = { row.data() };
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray jpeg(reinterpret_cast<const char *>(out), qsizetype(size));
    // The bytes were copied into the QByteArray above, so the libjpeg buffer can be freed here.
    std::free(out);
    return jpeg;
}

} // namespace

QByteArray cmykJpeg(int width, int height)
{
    // Cyan rises and black falls across the width while magenta and yellow stay 0; for width 4, x
    // = 2 gives cyan 127 and black 128.
    std::vector<JSAMPLE> row(size_t(width) * 4);
    for (int x = 0; x < width; ++x) {
        row[size_t(x) * 4] = JSAMPLE(x * 255 / width);
        row[size_t(x) * 4 + 3] = JSAMPLE(255 - x * 255 / width);
    }
    return jpegOfOneRow(width, height, JCS_CMYK, 4, std::move(row), [](jpeg_compress_struct &info) {
        jpeg_set_quality(&info, 50, TRUE);
        jpeg_simple_progression(&info);
    });
}

QByteArray arithmeticJpeg(int width, int height)
{
    std::vector<JSAMPLE> row(size_t(width) * 3);
    // Every pixel is the same RGB triple (200, 100, 50).
    for (size_t x = 0; x < row.size(); x += 3) {
        row[x] = 200;
        row[x + 1] = 100;
        row[x + 2] = 50;
    }
    return jpegOfOneRow(width, height, JCS_RGB, 3, std::move(row), [](jpeg_compress_struct &info) {
        jpeg_set_quality(&info, 70, TRUE);
        info.arith_code = TRUE;
    });
}
