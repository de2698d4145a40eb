#pragma once

#include <QtGlobal>

#include <xcb/xcb.h>

class X11Connection;

namespace X11FloatingWindow {

// Sticky, skipped by taskbars and pagers, above other windows: sent on
// `connection`, with the EWMH atoms of `atoms`.
void placeOnEveryDesktop(xcb_connection_t *connection, X11Connection &atoms, quint32 window);
// Whether a compositing manager owns the _NET_WM_CM_S<screen> selection.
bool compositing(X11Connection &connection);

} // namespace X11FloatingWindow
