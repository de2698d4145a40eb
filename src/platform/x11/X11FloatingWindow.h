#pragma once

#include "platform/desktop/FloatingWindow.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <xcb/xcb.h>

#include <array>
#include <optional>

class X11Connection;

namespace X11FloatingWindow {

// The twelve values of _NET_WM_STRUT_PARTIAL: the depths reserved from the
// root window's left, right, top and bottom edges, then where along each
// edge the reservation runs; the first four are _NET_WM_STRUT.
using Strut = std::array<uint32_t, 12>;

// The strut that keeps `area` (device pixels) free along `edge` of a root
// window of `root` size: depths count from the root's edges, not the display's.
// None where the depth would reach over another of the `displays`: a strut
// cannot reserve a strip along an edge where two displays meet.
std::optional<Strut> strutFor(ReservedStrip::Edge edge, const QRect &area, const QSize &root,
                              const QList<QRect> &displays);
// Sets both strut properties of `window`, or removes them.
void setStrut(xcb_connection_t *connection, X11Connection &atoms, quint32 window, const std::optional<Strut> &strut);

// Sticky, skipped by taskbars and pagers, above other windows: sent on
// `connection`, with the EWMH atoms of `atoms`.
void placeOnEveryDesktop(xcb_connection_t *connection, X11Connection &atoms, quint32 window);
// Whether a compositing manager owns the _NET_WM_CM_S<screen> selection.
bool compositing(X11Connection &connection);

} // namespace X11FloatingWindow
