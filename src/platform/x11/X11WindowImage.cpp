#include "platform/x11/X11WindowImage.h"

#include <QHash>
#include <QImage>
#include <QSysInfo>

#include <cstdlib>
#include <memory>

namespace {

struct FreeDeleter {
    void operator()(void *reply) const { std::free(reply); }
};

// What a window needs for its pictures, learnt on its first one.
struct Target {
    uint8_t depth = 0;
    xcb_gcontext_t gc = XCB_NONE;
};

// Per connection and window, until the window is forgotten.
QHash<std::pair<xcb_connection_t *, xcb_window_t>, Target> &targets()
{
    static QHash<std::pair<xcb_connection_t *, xcb_window_t>, Target> known;
    return known;
}

const Target *targetFor(xcb_connection_t *connection, xcb_window_t window)
{
    const auto key = std::make_pair(connection, window);
    if (const auto it = targets().constFind(key); it != targets().constEnd())
        return it->gc == XCB_NONE ? nullptr : &*it;
    Target target;
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeDeleter> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (geometry) {
        target.depth = geometry->depth;
        target.gc = xcb_generate_id(connection);
        xcb_create_gc(connection, target.gc, window, 0, nullptr);
    }
    const auto it = targets().insert(key, target);
    return it->gc == XCB_NONE ? nullptr : &*it;
}

// Whether the server keeps pixels of `depth` as 32-bit words in this machine's byte order.
bool takesWords(xcb_connection_t *connection, uint8_t depth)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const uint8_t hostOrder
        = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != hostOrder)
        return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it)) {
        if (it.data->depth == depth)
            return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    }
    return false;
}

} // namespace

namespace X11WindowImage {

bool accepts(xcb_connection_t *connection, xcb_window_t window, QImage::Format format, const QSize &size)
{
    const Target *target = targetFor(connection, window);
    if (!target || !takesWords(connection, target->depth))
        return false;
    // Depth 32 shows the alpha channel, which must be premultiplied; depth 24 ignores it.
    const bool fits = target->depth == 32
        ? format == QImage::Format_ARGB32_Premultiplied
        : target->depth == 24 && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied);
    const uint64_t requestBytes
        = uint64_t(size.width()) * uint64_t(size.height()) * 4 + sizeof(xcb_put_image_request_t);
    return fits && requestBytes <= uint64_t(xcb_get_maximum_request_length(connection)) * 4;
}

bool put(xcb_connection_t *connection, xcb_window_t window, const QPoint &position, const QImage &image)
{
    if (image.isNull() || !accepts(connection, window, image.format(), image.size()))
        return false;
    const Target *target = targetFor(connection, window);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, target->gc, uint16_t(image.width()),
        uint16_t(image.height()), int16_t(position.x()), int16_t(position.y()), 0, target->depth,
        uint32_t(image.sizeInBytes()), image.constBits());
    xcb_flush(connection);
    return true;
}

void forget(xcb_connection_t *connection, xcb_window_t window)
{
    const Target target = targets().take(std::make_pair(connection, window));
    if (target.gc != XCB_NONE)
        xcb_free_gc(connection, target.gc);
}

} // namespace X11WindowImage
