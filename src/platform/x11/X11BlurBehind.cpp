/*
 * Writes the blur region of one of the program's windows on Qt's own X connection. The outline is
 * turned into rectangles in device pixels and written as a flat list of CARDINALs, or the property
 * is deleted when that leaves nothing.
 */
#include "platform/x11/X11BlurBehind.h"

#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cmath>
#include <vector>

X11BlurBehind::X11BlurBehind(X11Connection &atoms)
    : m_atoms(atoms)
{
}

void X11BlurBehind::set(QWidget *window, const std::optional<QPainterPath> &outline)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const xcb_atom_t property = m_atoms.atom("_KDE_NET_WM_BLUR_BEHIND_REGION");
    // Does nothing without Qt's X11 connection, without the atom, or before the native window
    // exists, so that winId() below never creates one.
    if (!x11 || property == XCB_ATOM_NONE || !window->testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    QRegion region;
    if (outline && !outline->isEmpty()) {
        // The server counts device pixels.
        const qreal ratio = window->devicePixelRatioF();
        const QSize pixels(int(std::lround(window->width() * ratio)), int(std::lround(window->height() * ratio)));
        region = pixelsInside(*outline, pixels, ratio);
    }
    if (region.isEmpty()) {
        xcb_delete_property(connection, id, property);
    } else {
        std::vector<uint32_t> values;
        values.reserve(size_t(region.rectCount()) * 4);
        for (const QRect &rect : region) {
            // Four values per rectangle, so two rectangles give eight CARDINALs.
            values.insert(values.end(), {uint32_t(rect.x()), uint32_t(rect.y()), uint32_t(rect.width()),
                                         uint32_t(rect.height())});
        }
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_CARDINAL, 32,
                            uint32_t(values.size()), values.data());
    }
    // Flushed here so the change reaches the server without waiting for Qt to flush its
    // connection.
    xcb_flush(connection);
}
