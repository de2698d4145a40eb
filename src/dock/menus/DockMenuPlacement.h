#pragma once

#include "items/DockPosition.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a dock item's menu opens: beside the icon, on the side away from the
// screen edge the dock stands at, centred on the icon and kept whole on the
// screen. It never opens under the pointer that opened it, where a hand that
// moves a little while the button is down would choose an entry or close it.
namespace DockMenuPlacement {

// Room between the icon and the menu.
constexpr int gap = 8;

// The menu's top-left corner for an icon at `icon` (global coordinates) of a
// dock at `dockPosition` on `screen`.
QPoint topLeft(const QRect &icon, const QSize &menu, const DockPosition &dockPosition, const QRect &screen);

} // namespace DockMenuPlacement
