/*
 * Computes a dock menu's global top-left corner beside an icon, then clamps it onto the screen.
 */
#include "dock/menus/DockMenuPlacement.h"

#include <algorithm>

namespace DockMenuPlacement {

namespace {

// A start moved so that `length` lies within [low, high), though never before `low`.
int kept(int start, int length, int low, int high)
{
    // Example: start 1900, length 300, low 0, high 1920 gives min(1900, 1620) = 1620; a menu
    // longer than the screen starts at `low` and overflows at the far end.
    return std::max(low, std::min(start, high - length));
}

} // namespace

QPoint topLeft(const QRect &icon, const QSize &menu, const DockPosition &dockPosition, const QRect &screen)
{
    QPoint corner;
    if (dockPosition.isVertical()) {
        const bool left = dockPosition.is(DockPosition::Place::Left);
        // QRect::right() is inclusive, hence the +1 that makes `gap` exact.
        corner = {left ? icon.right() + 1 + gap : icon.left() - gap - menu.width(),
            icon.center().y() - menu.height() / 2};
    } else {
        corner = {icon.center().x() - menu.width() / 2,
            dockPosition.isTop() ? icon.bottom() + 1 + gap : icon.top() - gap - menu.height()};
    }
    // An invalid screen skips clamping.
    if (screen.isValid()) {
        corner.setX(kept(corner.x(), menu.width(), screen.left(), screen.right() + 1));
        corner.setY(kept(corner.y(), menu.height(), screen.top(), screen.bottom() + 1));
    }
    return corner;
}

} // namespace DockMenuPlacement
