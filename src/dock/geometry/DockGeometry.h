#pragma once

#include "dock/geometry/UIRectCorner.h"
#include "items/DockPosition.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The dock view's geometry rules, free of widgets.
namespace DockGeometry {

// A length read from the settings (icon size, spacing), kept between 0 and
// what a screen can show, whatever was stored.
double boundedLength(double points);

// The background corners that stay rounded: those away from the screen edge
// the dock touches when its offset is exactly 0.
UIRectCorner roundedCornersForPosition(const DockPosition &position, double offset);

// Thickness of the dock and of its background inside it.
double dockThickness(double iconSize);
double backgroundThickness(double iconSize, bool openAppsIndicator);

// Where an element of `length` starts in a run of `available` points with
// `padding` at both ends, by "Start", "Center" or "End"; nullopt for any other
// alignment, which shows nothing.
std::optional<double> placement(const QString &alignment, double length, double available, double padding);

// A rectangle of an item laid out as a horizontal row (`along` the row,
// `across` it downwards, in a row of size `rowSize`), as the screen shows it:
// a column dock shows its row turned a quarter turn clockwise.
QRectF rowToScreen(const QRectF &rowRect, const QSizeF &rowSize, bool vertical);
QPointF rowToScreen(const QPointF &rowPoint, const QSizeF &rowSize, bool vertical);
QSizeF rowToScreen(const QSizeF &rowSize, bool vertical);

} // namespace DockGeometry
