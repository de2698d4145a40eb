#include "platform/x11/X11WindowPictures.h"

#include "platform/x11/XcbReply.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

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
// round trip that guards the memory. The dock's small repaints stay below.
constexpr qsizetype sharedFromBytes = 256 * 1024;

xcb_connection_t *qtConnection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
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

} // namespace

// What a window needs for its pictures: its depth and a graphics context on
// its screen, and the memory the server reads its large pictures from, laid
// out as the window's whole picture and kept while that size holds.
struct X11WindowPictures::Target {
    ~Target()
    {
        releaseSegment();
        if (gc != XCB_NONE && connected())
            xcb_free_gc(connection, gc);
    }

    // Whether the connection is still open: at exit it may be gone first.
    bool connected() const { return connection && connection == qtConnection(); }

    void releaseSegment()
    {
        if (segmentBusy && connected())
            xcb_discard_reply(connection, segmentInUse.sequence);
        if (segment != XCB_NONE && connected())
            xcb_shm_detach(connection, segment);
        if (memory)
            shmdt(memory);
        segment = XCB_NONE;
        memory = nullptr;
        segmentSize = QSize();
        segmentBusy = false;
    }

    bool attachSegment(const QSize &size)
    {
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_shm_id);
        if (!extension || !extension->present)
            return false;
        const int id = shmget(IPC_PRIVATE, size_t(size.width()) * size_t(size.height()) * 4, IPC_CREAT | 0600);
        if (id < 0)
            return false;
        void *mapped = shmat(id, nullptr, 0);
        if (mapped == reinterpret_cast<void *>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        const xcb_shm_seg_t seg = xcb_generate_id(connection);
        const XcbReply<xcb_generic_error_t> error(
            xcb_request_check(connection, xcb_shm_attach_checked(connection, seg, uint32_t(id), 1)));
        // Marked for removal now, the memory goes with the last side to let it go.
        shmctl(id, IPC_RMID, nullptr);
        if (error) {
            shmdt(mapped);
            return false;
        }
        segment = seg;
        memory = static_cast<uchar *>(mapped);
        segmentSize = size;
        return true;
    }

    xcb_connection_t *connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
    uint8_t depth = 0;
    xcb_gcontext_t gc = XCB_NONE;
    xcb_shm_seg_t segment = XCB_NONE;
    uchar *memory = nullptr;
    QSize segmentSize;
    // Answered once the server is done with the last picture put from the memory.
    xcb_get_input_focus_cookie_t segmentInUse {};
    bool segmentBusy = false;
};

X11WindowPictures::X11WindowPictures() = default;

X11WindowPictures::~X11WindowPictures() = default;

// Null where the window is not on this connection's server.
X11WindowPictures::Target *X11WindowPictures::targetFor(QWindow *window)
{
    xcb_connection_t *connection = qtConnection();
    const auto id = xcb_window_t(window->winId());
    if (const auto known = m_targets.find(window); known != m_targets.end()) {
        // A window made anew under the same QWindow is learnt afresh.
        const Target &target = *known->second;
        if (target.window == id && target.connection == connection)
            return target.gc == XCB_NONE ? nullptr : known->second.get();
        m_targets.erase(known);
    } else {
        QObject::connect(window, &QObject::destroyed, &m_watches, [this, window] { forget(window); });
    }
    auto target = std::make_unique<Target>();
    target->connection = connection;
    target->window = id;
    if (connection) {
        const XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
        if (geometry && takesWords(connection, geometry->depth)) {
            target->depth = geometry->depth;
            target->gc = xcb_generate_id(connection);
            xcb_create_gc(connection, target->gc, id, 0, nullptr);
        }
    }
    Target *learnt = target->gc == XCB_NONE ? nullptr : target.get();
    m_targets.emplace(window, std::move(target));
    return learnt;
}

void X11WindowPictures::forget(QWindow *window)
{
    m_targets.erase(window);
}

bool X11WindowPictures::accepts(QWindow *window, const QImage &picture, const QRect &pixels)
{
    if (picture.isNull() || pixels.isEmpty() || !picture.rect().contains(pixels))
        return false;
    const Target *target = targetFor(window);
    if (!target)
        return false;
    // Depth 32 shows the alpha channel, which must be premultiplied; depth 24 ignores it.
    const QImage::Format format = picture.format();
    const bool fits = target->depth == 32
        ? format == QImage::Format_ARGB32_Premultiplied
        : target->depth == 24 && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied);
    const uint64_t requestBytes
        = uint64_t(pixels.width()) * uint64_t(pixels.height()) * 4 + sizeof(xcb_put_image_request_t);
    return fits && requestBytes <= uint64_t(xcb_get_maximum_request_length(target->connection)) * 4;
}

void X11WindowPictures::put(QWindow *window, const QImage &picture, const QRect &pixels)
{
    Target &target = *targetFor(window);
    xcb_connection_t *connection = target.connection;
    const bool large = qsizetype(pixels.width()) * pixels.height() * 4 >= sharedFromBytes;
    if (large && !m_refusesSharing && target.segmentSize != picture.size()) {
        target.releaseSegment();
        m_refusesSharing = !target.attachSegment(picture.size());
    }
    if (large && !m_refusesSharing) {
        // Long answered at a frame's pace: the reply is usually waiting already.
        if (target.segmentBusy)
            std::free(xcb_get_input_focus_reply(connection, target.segmentInUse, nullptr));
        copyToSegment(target.memory, picture, pixels);
        xcb_shm_put_image(connection, target.window, target.gc, uint16_t(picture.width()),
            uint16_t(picture.height()), uint16_t(pixels.x()), uint16_t(pixels.y()), uint16_t(pixels.width()),
            uint16_t(pixels.height()), int16_t(pixels.x()), int16_t(pixels.y()), target.depth,
            XCB_IMAGE_FORMAT_Z_PIXMAP, 0, target.segment, 0);
        target.segmentInUse = xcb_get_input_focus(connection);
        target.segmentBusy = true;
    } else {
        // Whole rows of the picture are sent from where they are.
        const bool rows = pixels.x() == 0 && pixels.width() == picture.width()
            && picture.bytesPerLine() == qsizetype(picture.width()) * 4;
        const QImage part = rows ? QImage() : picture.copy(pixels);
        const uchar *data = rows ? picture.constScanLine(pixels.y()) : part.constBits();
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, target.window, target.gc, uint16_t(pixels.width()),
            uint16_t(pixels.height()), int16_t(pixels.x()), int16_t(pixels.y()), 0, target.depth,
            uint32_t(qsizetype(pixels.width()) * pixels.height() * 4), data);
    }
    xcb_flush(connection);
}
