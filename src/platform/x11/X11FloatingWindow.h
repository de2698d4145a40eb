#pragma once

#include "platform/desktop/FloatingWindow.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <xcb/xcb.h>

#include <array>
#include <optional>

class X11Connection;

// The dock's windows as an X11 window manager sees them: EWMH types, states
// and struts, asked for on Qt's own connection (after Qt's requests for the
// same window) with the atoms of the program's connection.
class X11FloatingWindow : public FloatingWindow {
public:
    // The twelve values of _NET_WM_STRUT_PARTIAL: the depths reserved from the
    // root window's left, right, top and bottom edges, then where along each
    // edge the reservation runs; the first four are _NET_WM_STRUT.
    using Strut = std::array<uint32_t, 12>;

    explicit X11FloatingWindow(X11Connection &atoms);

    void makeDock(QWidget *window) override;
    void placeOnEveryDesktop(QWidget *window) override;
    void reserveStrip(QWidget *window, const std::optional<ReservedStrip> &strip) override;

    // The strut that keeps `area` (device pixels) free along `edge` of a root
    // window of `root` size: depths count from the root's edges, not the display's.
    // None where the depth would reach over another of the `displays`: a strut
    // cannot reserve a strip along an edge where two displays meet.
    static std::optional<Strut> strutFor(
        ReservedStrip::Edge edge, const QRect &area, const QSize &root, const QList<QRect> &displays);

private:
    X11Connection &m_atoms;
};
