/*
 * Keeps, per connection and window, server-side copies of a picture and its overlays, and
 * composites them into the window with the render extension. put() looks up or creates the
 * window's entry, uploads the shaded picture into a depth-24 pixmap and each overlay into a
 * depth-32 pixmap, skipping any whose key is unchanged, then clips the window's render picture to
 * the area and composites. The shaded picture goes through a solid mask with SRC, and the overlays
 * go through their own masks with OVER. Render formats are learnt once per connection and cached
 * for good. release() frees the server objects but keeps the entry, while forget() removes it.
 */
#include "platform/x11/X11ShadedPicture.h"

#include "platform/x11/X11WindowImage.h"
#include "platform/x11/XcbReply.h"

#include <QHash>
#include <QList>

#include <xcb/render.h>

namespace {

// The render formats pictures are kept in, learnt once a connection.
struct Formats {
    // The format of each visual of depth 24; empty where the server cannot
    // fill with a solid colour (render before 0.10).
    QHash<xcb_visualid_t, xcb_render_pictformat_t> opaque;
    // 32-bit words with alpha on top, as QImage's premultiplied ARGB.
    xcb_render_pictformat_t premultiplied = XCB_NONE;
};

// Matches a depth-32 direct format whose alpha sits in the top byte and whose red, green and blue
// sit in the lower bytes in that order, each 8 bits wide: the word layout of QImage's ARGB32.
bool isPremultipliedArgb(const xcb_render_pictforminfo_t &format)
{
    const xcb_render_directformat_t &direct = format.direct;
    return format.type == XCB_RENDER_PICT_TYPE_DIRECT && format.depth == 32 && direct.alpha_shift == 24
        && direct.alpha_mask == 0xff && direct.red_shift == 16 && direct.red_mask == 0xff && direct.green_shift == 8
        && direct.green_mask == 0xff && direct.blue_shift == 0 && direct.blue_mask == 0xff;
}

// Each early return gives no opaque formats and no premultiplied one, so every later put() on this
// connection returns false.
Formats learnFormats(xcb_connection_t *connection)
{
    Formats formats;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_render_id);
    if (!extension || !extension->present)
        return formats;
    const XcbReply<xcb_render_query_version_reply_t> version(
        xcb_render_query_version_reply(connection, xcb_render_query_version(connection, 0, 11), nullptr));
    // Version 0.11 is asked for and anything from 0.10 on is taken: a reply of 0.9 is refused,
    // while 0.10 or 1.0 is accepted.
    if (!version || (version->major_version == 0 && version->minor_version < 10))
        return formats;
    const XcbReply<xcb_render_query_pict_formats_reply_t> reply(
        xcb_render_query_pict_formats_reply(connection, xcb_render_query_pict_formats(connection), nullptr));
    if (!reply)
        return formats;
    for (auto format = xcb_render_query_pict_formats_formats_iterator(reply.get()); format.rem > 0;
         xcb_render_pictforminfo_next(&format)) {
        // Only the first matching format is kept.
        if (isPremultipliedArgb(*format.data)) {
            formats.premultiplied = format.data->id;
            break;
        }
    }
    for (auto screen = xcb_render_query_pict_formats_screens_iterator(reply.get()); screen.rem > 0;
         xcb_render_pictscreen_next(&screen)) {
        for (auto depth = xcb_render_pictscreen_depths_iterator(screen.data); depth.rem > 0;
             xcb_render_pictdepth_next(&depth)) {
            // Only depth-24 visuals get a format, so a window of any other depth keeps none and
            // put() refuses it.
            if (depth.data->depth != 24)
                continue;
            for (auto visual = xcb_render_pictdepth_visuals_iterator(depth.data); visual.rem > 0;
                 xcb_render_pictvisual_next(&visual))
                formats.opaque.insert(visual.data->visual, visual.data->format);
        }
    }
    return formats;
}

// The first call for a connection costs the round trips of learnFormats(); its entry is never
// removed.
const Formats &formats(xcb_connection_t *connection)
{
    static QHash<xcb_connection_t *, Formats> known;
    if (const auto it = known.constFind(connection); it != known.constEnd())
        return *it;
    return *known.insert(connection, learnFormats(connection));
}

// A picture sent to the server, in a pixmap of its own.
struct KeptPicture {
    xcb_pixmap_t pixmap = XCB_NONE;
    xcb_render_picture_t picture = XCB_NONE;
    // The caller's key for the uploaded picture; it is only compared while picture is set, so the
    // default 0 never matches.
    qint64 key = 0;
};

// What is kept in the server for a window.
struct Kept {
    // None where the window takes no shaded pictures.
    xcb_render_pictformat_t format = XCB_NONE;
    xcb_render_picture_t window = XCB_NONE;
    KeptPicture shaded;
    QList<KeptPicture> overlays;
};

QHash<std::pair<xcb_connection_t *, xcb_window_t>, Kept> &keptPictures()
{
    static QHash<std::pair<xcb_connection_t *, xcb_window_t>, Kept> kept;
    return kept;
}

// The first call for a window asks for its attributes with one round trip. If that fails or the
// visual has no format, the entry is stored with none anyway, so put() keeps returning false
// without asking again until forget().
Kept &keptFor(xcb_connection_t *connection, xcb_window_t window)
{
    const auto key = std::make_pair(connection, window);
    if (const auto it = keptPictures().find(key); it != keptPictures().end())
        return *it;
    Kept kept;
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (attributes)
        kept.format = formats(connection).opaque.value(attributes->visual, XCB_NONE);
    return *keptPictures().insert(key, kept);
}

// The picture is freed before the pixmap it reads from; the slot is reset to none with key 0.
void dropPicture(xcb_connection_t *connection, KeptPicture &kept)
{
    if (kept.picture != XCB_NONE)
        xcb_render_free_picture(connection, kept.picture);
    if (kept.pixmap != XCB_NONE)
        xcb_free_pixmap(connection, kept.pixmap);
    kept = KeptPicture();
}

// Leaves the window's render picture and format in place.
void dropPictures(xcb_connection_t *connection, Kept &kept)
{
    dropPicture(connection, kept.shaded);
    for (KeptPicture &overlay : kept.overlays)
        dropPicture(connection, overlay);
    kept.overlays.clear();
}

// Sends `picture` into a pixmap of `depth`, once for its key.
bool keepPicture(xcb_connection_t *connection, xcb_window_t window, KeptPicture &kept, const QImage &picture,
    qint64 key, uint8_t depth, xcb_render_pictformat_t format)
{
    // With the same key as the last upload, nothing is sent: two frames with one key cost one
    // upload.
    if (kept.picture != XCB_NONE && kept.key == key)
        return true;
    // Dropped first so that a failed upload leaves the slot empty and the next call tries again.
    dropPicture(connection, kept);
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, depth, pixmap, window, uint16_t(picture.width()), uint16_t(picture.height()));
    // putOnce refuses a format the pixmap's depth does not take or a picture too large for one
    // request; the fresh pixmap is then freed and no render picture is made.
    if (!X11WindowImage::putOnce(connection, pixmap, picture)) {
        xcb_free_pixmap(connection, pixmap);
        return false;
    }
    kept.pixmap = pixmap;
    kept.picture = xcb_generate_id(connection);
    xcb_render_create_picture(connection, kept.picture, pixmap, format, 0, nullptr);
    kept.key = key;
    return true;
}

// Sends each overlay's picture into a pixmap of its own, once for its key.
bool keepOverlays(
    xcb_connection_t *connection, xcb_window_t window, Kept &kept, const QList<X11ShadedPicture::Overlay> &overlays)
{
    // An empty list returns at once and leaves overlays kept from earlier calls in the server.
    if (overlays.isEmpty())
        return true;
    const xcb_render_pictformat_t format = formats(connection).premultiplied;
    // Slot i always belongs to overlay i: extra slots are freed, missing ones are added empty, and
    // an overlay moved to another index with another key is sent again.
    while (kept.overlays.size() > overlays.size()) {
        dropPicture(connection, kept.overlays.last());
        kept.overlays.removeLast();
    }
    kept.overlays.resize(overlays.size());
    for (qsizetype i = 0; i < overlays.size(); ++i) {
        const X11ShadedPicture::Overlay &overlay = overlays.at(i);
        // Stops at the first overlay that is not premultiplied ARGB32, cannot be sent, or lacks a
        // premultiplied format on the server; earlier overlays stay uploaded.
        if (format == XCB_NONE || overlay.picture.format() != QImage::Format_ARGB32_Premultiplied
            || !keepPicture(connection, window, kept.overlays[i], overlay.picture, overlay.key, 32, format))
            return false;
    }
    return true;
}

// Composites `source` at `at` in `target` through a mask of one opacity.
void composite(xcb_connection_t *connection, uint8_t op, xcb_render_picture_t source, uint8_t alpha,
    xcb_render_picture_t target, const QPoint &at, const QSize &size)
{
    const xcb_render_picture_t mask = xcb_generate_id(connection);
    // Only the mask's alpha matters; multiplying by 257 spreads 0..255 over 0..65535, so 255
    // becomes 65535 and 128 becomes 32896.
    xcb_render_create_solid_fill(connection, mask, xcb_render_color_t { 0, 0, 0, uint16_t(alpha * 257) });
    // Source and mask are read from their origin, and the result lands at `at` in the target,
    // within the target's clip.
    xcb_render_composite(connection, op, source, mask, target, 0, 0, 0, 0, int16_t(at.x()), int16_t(at.y()),
        uint16_t(size.width()), uint16_t(size.height()));
    // Each call creates and frees its own mask.
    xcb_render_free_picture(connection, mask);
}

// Each rectangle of the region is narrowed to X11's 16-bit coordinates and sizes.
QList<xcb_rectangle_t> rectangles(const QRegion &region)
{
    QList<xcb_rectangle_t> rects;
    rects.reserve(region.rectCount());
    for (const QRect &rect : region) {
        rects.append(
            xcb_rectangle_t { int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()) });
    }
    return rects;
}

} // namespace

namespace X11ShadedPicture {

bool put(xcb_connection_t *connection, xcb_window_t window, const QImage &picture, qint64 key, const QPoint &at,
    uint8_t kept, const QRegion &area, const QList<Overlay> &overlays)
{
    Kept &target = keptFor(connection, window);
    // The checks run in order: a window without a format, a null picture or a failed upload
    // returns false before the window is touched.
    if (target.format == XCB_NONE || picture.isNull()
        || !keepPicture(connection, window, target.shaded, picture, key, 24, target.format)
        || !keepOverlays(connection, window, target, overlays))
        return false;
    // Example: an area of (0,0) 100x100 with a 200x200 picture at (50,50) leaves (50,50) 50x50.
    // The same clip also bounds the overlays, so any part of them outside the picture is cut off.
    const QRegion within = area & QRect(at, picture.size());
    // The pictures stay uploaded even when nothing is drawn.
    if (within.isEmpty())
        return true;
    // The window's render picture is made on the first drawing put and reused until release().
    if (target.window == XCB_NONE) {
        target.window = xcb_generate_id(connection);
        xcb_render_create_picture(connection, target.window, window, target.format, 0, nullptr);
    }
    const QList<xcb_rectangle_t> clip = rectangles(within);
    // Clip origin 0,0 keeps the rectangles in the window's own coordinates.
    xcb_render_set_picture_clip_rectangles(connection, target.window, 0, 0, uint32_t(clip.size()), clip.constData());
    // The picture through a mask of one opacity: its colours times that
    // opacity, rounded as Qt rounds a translucent fill over it.
    composite(connection, XCB_RENDER_PICT_OP_SRC, target.shaded.picture, kept, target.window, at, picture.size());
    // Each colour of a premultiplied picture times the alpha, laid over it.
    for (qsizetype i = 0; i < overlays.size(); ++i) {
        const Overlay &overlay = overlays.at(i);
        // An overlay at alpha 0 is still uploaded by keepOverlays() but not drawn.
        if (overlay.alpha > 0) {
            composite(connection, XCB_RENDER_PICT_OP_OVER, target.overlays.at(i).picture, overlay.alpha, target.window,
                overlay.at, overlay.picture.size());
        }
    }
    // Sends the queued requests without waiting for a reply.
    xcb_flush(connection);
    return true;
}

void release(xcb_connection_t *connection, xcb_window_t window)
{
    const auto it = keptPictures().find(std::make_pair(connection, window));
    if (it == keptPictures().end())
        return;
    // The entry and its format stay, so the next put() uploads again without a new attributes
    // query.
    dropPictures(connection, *it);
    if (it->window != XCB_NONE)
        xcb_render_free_picture(connection, it->window);
    it->window = XCB_NONE;
}

void forget(xcb_connection_t *connection, xcb_window_t window)
{
    // take() gives an empty entry for an unknown window, and dropping that frees nothing.
    Kept kept = keptPictures().take(std::make_pair(connection, window));
    // The window's own render picture went with the window.
    dropPictures(connection, kept);
}

} // namespace X11ShadedPicture
