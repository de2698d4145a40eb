#pragma once

#include "items/DockPosition.h"

#include <QPointF>
#include <QRectF>

// The pointer zones of a dock window, in bottom-left screen coordinates.
namespace DockZones {

// While the pointer is here the dock stays: the window and 50 points beyond
// it towards the dock's screen edge, so that a dock floating off the edge is
// reached from the edge itself.
QRectF keepZone(const DockPosition &position, const QRectF &windowFrame);
// Where the pointer reveals a dock that sits at most 10 points from its edge.
QRectF edgeZone(const DockPosition &position, const QRectF &windowFrame, const QRectF &displayFrame);
// The lower and left edges belong to the zone, the upper and right ones do not.
bool contains(const QRectF &zone, const QPointF &point);

} // namespace DockZones
