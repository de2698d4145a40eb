#include "platform/x11/X11WindowImage.h"

#include "platform/x11/XcbReply.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QSysInfo>

#include <xcb/shm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Pictures from this size on are handed over in shared memory: copying them
// into the connection's buffer and through the socket costs more than the
// round trip that guards the segment. The dock's small repaints stay below.
constexpr qsizetype SharedFromBytes = 256 * 1024;

// Memory the server reads a window's pictures from, laid out as the window's
// whole picture and kept while its size holds.
struct Segment {
    xcb_shm_seg_t id = XCB_NONE;
    uchar *memory = nullptr;
    QSize size;
    // Answered once the server is done with the last picture put from it.
    xcb_get_input_focus_cookie_t inUse {};
    bool busy = false;
};

// What a window needs for its pictures, learnt on its first one.
struct Target {
    uint8_t depth = 0;
    xcb_gcontext_t gc = XCB_NONE;
    Segment segment;
};

// Per connection and window, until the window is forgotten.
QHash<std::pair<xcb_connection_t *, xcb_window_t>, Target> &targets()
{
    static QHash<std::pair<xcb_connection_t *, xcb_window_t>, Target> known;
    return known;
}

Target *targetFor(xcb_connection_t *connection, xcb_window_t window)
{
    const auto key = std::make_pair(connection, window);
    if (const auto it = targets().find(key); it != targets().end())
        return it->gc == XCB_NONE ? nullptr : &*it;
    Target target;
    const XcbReply<xcb_get_geometry_reply_t> geometry(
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

// Connections whose server cannot map our memory (another machine, no
// extension): asked once, then sent everything over the connection.
QSet<xcb_connection_t *> &refusingSharing()
{
    static QSet<xcb_connection_t *> refusing;
    return refusing;
}

// Copies `area` of `picture` to the same place in `segment`, laid out like
// it, past the cache: nothing here reads it again, and writing it through
// the cache would first read every line of it in.
void copyToSegment(uchar *segment, const QImage &picture, const QRect &area)
{
    const qsizetype stride = qsizetype(picture.width()) * 4;
    const size_t bytes = size_t(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uchar *to = segment + y * stride + qsizetype(area.x()) * 4;
        const uchar *from = picture.constScanLine(y) + qsizetype(area.x()) * 4;
#ifdef __SSE2__
        const size_t head = std::min(bytes, size_t(-reinterpret_cast<quintptr>(to) & 15));
        std::memcpy(to, from, head);
        size_t done = head;
        for (; done + 16 <= bytes; done += 16) {
            _mm_stream_si128(reinterpret_cast<__m128i *>(to + done),
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + done)));
        }
        std::memcpy(to + done, from + done, bytes - done);
#else
        std::memcpy(to, from, bytes);
#endif
    }
#ifdef __SSE2__
    _mm_sfence();
#endif
}

void release(xcb_connection_t *connection, Segment &segment)
{
    if (segment.busy)
        xcb_discard_reply(connection, segment.inUse.sequence);
    if (segment.id != XCB_NONE)
        xcb_shm_detach(connection, segment.id);
    if (segment.memory)
        shmdt(segment.memory);
    segment = Segment();
}

bool attach(xcb_connection_t *connection, Segment &segment, const QSize &size)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return false;
    const int id = shmget(IPC_PRIVATE, size_t(size.width()) * size_t(size.height()) * 4, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void *memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const xcb_shm_seg_t seg = xcb_generate_id(connection);
    const XcbReply<xcb_generic_error_t> error(
        xcb_request_check(connection, xcb_shm_attach_checked(connection, seg, uint32_t(id), 1)));
    // Marked for removal now, the segment goes with the last side to let it go.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        shmdt(memory);
        return false;
    }
    segment.id = seg;
    segment.memory = static_cast<uchar *>(memory);
    segment.size = size;
    return true;
}

// Puts `area` of `picture` through `target`'s segment, (re)made for the
// picture's size; false where the server cannot share memory with us.
bool putShared(
    xcb_connection_t *connection, xcb_window_t window, Target &target, const QImage &picture, const QRect &area)
{
    if (refusingSharing().contains(connection))
        return false;
    Segment &segment = target.segment;
    if (segment.size != picture.size()) {
        release(connection, segment);
        if (!attach(connection, segment, picture.size())) {
            refusingSharing().insert(connection);
            return false;
        }
    } else if (segment.busy) {
        // Long answered at a frame's pace: the reply is usually waiting already.
        std::free(xcb_get_input_focus_reply(connection, segment.inUse, nullptr));
    }
    copyToSegment(segment.memory, picture, area);
    xcb_shm_put_image(connection, window, target.gc, uint16_t(picture.width()), uint16_t(picture.height()),
        uint16_t(area.x()), uint16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), int16_t(area.x()),
        int16_t(area.y()), target.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment.id, 0);
    segment.inUse = xcb_get_input_focus(connection);
    segment.busy = true;
    return true;
}

void putOnConnection(
    xcb_connection_t *connection, xcb_window_t window, const Target &target, const QImage &picture, const QRect &area)
{
    // Whole rows of the picture are sent from where they are.
    const bool rows
        = area.x() == 0 && area.width() == picture.width() && picture.bytesPerLine() == qsizetype(picture.width()) * 4;
    const QImage part = rows ? QImage() : picture.copy(area);
    const uchar *data = rows ? picture.constScanLine(area.y()) : part.constBits();
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, target.gc, uint16_t(area.width()),
        uint16_t(area.height()), int16_t(area.x()), int16_t(area.y()), 0, target.depth,
        uint32_t(qsizetype(area.width()) * area.height() * 4), data);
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

bool put(xcb_connection_t *connection, xcb_window_t window, const QImage &picture, const QRect &area)
{
    if (picture.isNull() || area.isEmpty() || !picture.rect().contains(area)
        || !accepts(connection, window, picture.format(), area.size()))
        return false;
    Target *target = targetFor(connection, window);
    const bool large = qsizetype(area.width()) * area.height() * 4 >= SharedFromBytes;
    if (!large || !putShared(connection, window, *target, picture, area))
        putOnConnection(connection, window, *target, picture, area);
    xcb_flush(connection);
    return true;
}

bool putOnce(xcb_connection_t *connection, xcb_drawable_t drawable, const QImage &picture)
{
    const bool fits = !picture.isNull() && accepts(connection, drawable, picture.format(), picture.size());
    if (fits) {
        putOnConnection(connection, drawable, *targetFor(connection, drawable), picture, picture.rect());
        xcb_flush(connection);
    }
    forget(connection, drawable);
    return fits;
}

void forget(xcb_connection_t *connection, xcb_window_t window)
{
    Target target = targets().take(std::make_pair(connection, window));
    release(connection, target.segment);
    if (target.gc != XCB_NONE)
        xcb_free_gc(connection, target.gc);
}

} // namespace X11WindowImage
