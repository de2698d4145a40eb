#pragma once

#include "items/DockPosition.h"
#include "platform/desktop/FloatingWindow.h"

#include <QHash>
#include <QList>
#include <QRectF>

#include <optional>

class WindowList;

// The strip `thickness` deep along the edge of `display` that the dock's
// position names (DockPosition::namedEdge); none for a position naming no
// edge. Qt's top-left coordinates.
std::optional<ReservedStrip> reservedStrip(const QRectF &display, double thickness, const DockPosition &position);

// The frame that keeps a window out of the dock's strip along one edge of its
// display: the side facing the dock loses what reaches into the strip. Qt's
// top-left coordinates; an unchanged frame when the window stays clear.
QRectF frameOutsideStrip(const QRectF &window, const QRectF &display, double thickness, const DockPosition &position);

// Keeps other applications' windows out of the strip along the dock's edge.
// Only windows that are new or have changed size since the last pass are
// moved, so a window the user drags into the strip stays where it is.
class ReservedSpace {
public:
    ReservedSpace(WindowList &windows, qint64 ownProcessId);

    // `dockDisplays` are the displays showing a dock window, in Qt's
    // top-left coordinates; `thickness` is the strip's depth.
    void pushWindowsOutOfReservedSpace(const QList<QRectF> &dockDisplays, double thickness,
                                       const DockPosition &position);

private:
    WindowList &m_windows;
    qint64 m_ownProcessId;
    QHash<quint32, QRectF> m_lastKnownWindowRects;
    // Windows asked to move in the last pass, with their frames before; what
    // they made of it is only known at the next.
    QHash<quint32, QRectF> m_moved;
};
