#pragma once

#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

// Pictures put straight into a window on Qt's own connection, so they reach
// the server in order with Qt's requests: one PutImage a picture (a shared
// memory one for large pictures), where Qt's flush of a window without shared
// memory sends five (clip, upload to its pixmap, clip, copy to the window, unclip).
namespace X11WindowImage {

// Whether `window` takes pictures of `format` and `size` as they are: 32 bits
// a pixel in the server's byte order, at the window's depth, in one request.
bool accepts(xcb_connection_t *connection, xcb_window_t window, QImage::Format format, const QSize &size);
// Puts `area` (device pixels) of `picture`, the window's whole picture, at the
// same place in `window`; false when it does not accept it. Large areas go
// through memory shared with the server where it can map ours.
bool put(xcb_connection_t *connection, xcb_window_t window, const QImage &picture, const QRect &area);
// Puts the whole of `picture` into `drawable`, of its size, over the
// connection: a picture sent once would only pay for fresh shared memory.
// Nothing is kept for the drawable.
bool putOnce(xcb_connection_t *connection, xcb_drawable_t drawable, const QImage &picture);
// Drops what was learnt about `window`, which is gone.
void forget(xcb_connection_t *connection, xcb_window_t window);

} // namespace X11WindowImage
