#pragma once

#include <QList>
#include <QRect>

#include <xcb/xcb.h>

#include <optional>

class X11Connection;

namespace X11BlurBehind {

// Sets _KDE_NET_WM_BLUR_BEHIND_REGION of `window` to `rects` (device pixels),
// x, y, width and height of each; none removes it, which asks for no blur.
void setRegion(xcb_connection_t *connection, X11Connection &atoms, quint32 window,
               const std::optional<QList<QRect>> &rects);

} // namespace X11BlurBehind
