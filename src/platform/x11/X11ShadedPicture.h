#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>

#include <xcb/xcb.h>

// A picture kept in the X server for a window and put into it darkened by
// the server, which blends it on the way: the client sends two small
// requests a frame instead of the picture.
namespace X11ShadedPicture {

// Puts `picture` at `at` in `window`, within `area` (both in device pixels),
// each colour scaled by `kept` / 255 as Qt's fill of black at 255 - `kept`
// opacity darkens it. The picture is sent once for each `key` and kept; false
// with nothing done where the window or the server cannot (a window with an
// alpha channel, no render extension, a picture too large for one request).
bool put(xcb_connection_t *connection, xcb_window_t window, const QImage &picture, qint64 key, const QPoint &at,
    uint8_t kept, const QRegion &area);
// Hands back what is kept in the server for `window`.
void release(xcb_connection_t *connection, xcb_window_t window);
// Drops what was learnt about `window`, which is gone.
void forget(xcb_connection_t *connection, xcb_window_t window);

} // namespace X11ShadedPicture
