#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRegion>

#include <xcb/xcb.h>

// A picture kept in the X server for a window and put into it darkened by
// the server, which blends it on the way, with translucent pictures laid
// over it: the client sends a few small requests a frame instead of pictures.
namespace X11ShadedPicture {

// A premultiplied picture laid at `at` (device pixels) through a constant
// `alpha`, blended as Qt's raster engine blends a pixmap at that constant
// alpha but rounded exactly, where Qt is now and then a level off. Sent once
// for each `key` and kept.
struct Overlay {
    QImage picture;
    qint64 key = 0;
    QPoint at;
    uint8_t alpha = 255;
};

// Puts `picture` at `at` in `window`, within `area` (both in device pixels),
// each colour scaled by `kept` / 255 as Qt's fill of black at 255 - `kept`
// opacity darkens it, then lays `overlays` over it in order, within `area`.
// Each picture is sent once for each key and kept; false with nothing done
// where the window or the server cannot (a window with an alpha channel, no
// render extension, a picture too large for one request).
bool put(xcb_connection_t *connection, xcb_window_t window, const QImage &picture, qint64 key, const QPoint &at,
    uint8_t kept, const QRegion &area, const QList<Overlay> &overlays = {});
// Hands back what is kept in the server for `window`.
void release(xcb_connection_t *connection, xcb_window_t window);
// Drops what was learnt about `window`, which is gone.
void forget(xcb_connection_t *connection, xcb_window_t window);

} // namespace X11ShadedPicture
