#include "dock/geometry/DockContentLayout.h"

#include "dock/geometry/DockGeometry.h"

#include <algorithm>

namespace {

constexpr double fullWidthPadding = 20.0;
// The platform's default gap after the clock and its divider.
constexpr double clockGap = 8.0;

bool oneRow(const DockContentInput &in)
{
    return in.vertical || in.timeAlignment == in.appAlignment;
}

double along(const QSizeF &size, bool vertical)
{
    return vertical ? size.height() : size.width();
}

double across(const QSizeF &size, bool vertical)
{
    return vertical ? size.width() : size.height();
}

// Room left at both ends of the run: a full-width dock keeps its padding.
double padding(const DockContentInput &in)
{
    return !in.vertical && in.fullWidth ? fullWidthPadding : 0.0;
}

// How far the dock's rounded ends reach along the row.
double roundedEnd(const DockContentInput &in)
{
    const double thickness = across(in.dock.size(), in.vertical);
    return std::clamp(in.cornerRadius, 0.0, std::max(0.0, thickness / 2));
}

double available(const DockContentInput &in)
{
    return along(in.dock.size(), in.vertical);
}

// The clock slot along the row in one row with the applications: a digital
// clock keeps room for its date, the analogue one has none; a longer label
// lengthens the slot rather than losing its ends, and a column gives its
// analogue clock no more than the clock's own length.
double clockSlotLength(const DockContentInput &in)
{
    const double own = in.clock ? along(*in.clock, in.vertical) + clockGap : 0.0;
    if (in.analogClock && in.vertical && in.clock)
        return own;
    const double slot = in.showDate && !in.analogClock ? 160 : 80;
    return std::max(slot, own);
}

// The clock slot and the divider after it, with the row's spacing around the divider.
double clockRowLength(const DockContentInput &in)
{
    return clockSlotLength(in) + in.spacing + 1 + clockGap + in.spacing;
}

double clockLengthInRow(const DockContentInput &in)
{
    return in.showTime && oneRow(in) ? clockRowLength(in) : 0.0;
}

// A run that fills the dock keeps clear of its rounded ends.
double endRoom(const DockContentInput &in)
{
    return std::max(padding(in), roundedEnd(in));
}

} // namespace

double dockListRoom(const DockContentInput &in)
{
    return available(in) - 2 * padding(in) - clockLengthInRow(in);
}

double dockContentLength(const DockContentInput &in)
{
    const double list = along(in.list, in.vertical);
    const double ends = 2 * padding(in);
    if (!in.showTime)
        return list + ends;
    if (oneRow(in))
        return clockRowLength(in) + list + ends;
    const double clock = in.clock ? along(*in.clock, in.vertical) : 0.0;
    return std::max(list, clock) + ends;
}

DockContentLayout computeDockContentLayout(const DockContentInput &in)
{
    const bool vertical = in.vertical;
    const QRectF dock = in.dock;
    const double length = available(in);
    const double thickness = DockGeometry::dockThickness(in.iconSize);
    // A row's start and size along and across it, as the view shows them.
    const auto place = [&](double start, QSizeF rowSize) {
        const QSizeF size = DockGeometry::rowToScreen(rowSize, vertical);
        const QPointF centre = dock.center();
        const QRectF rect = vertical
            ? QRectF(centre.x() - size.width() / 2, dock.top() + start, size.width(), size.height())
            : QRectF(dock.left() + start, centre.y() - size.height() / 2, size.width(), size.height());
        return rect.toRect();
    };

    // A column's clock fits across the dock, so no end of its label is cut off.
    const QSizeF clockSlot(clockSlotLength(in), vertical ? thickness : 100);
    const QSizeF dividerSize(1, thickness);
    const double clockLength = clockLengthInRow(in);
    QSizeF list(along(in.list, vertical), across(in.list, vertical));
    // Content that fills the dock keeps clear of its rounded ends, and a list
    // longer than its room scrolls, so it never reaches past them.
    const bool fills = in.listScrolls || clockLength + list.width() > length - 2 * padding(in);
    const double ends = fills ? endRoom(in) : padding(in);
    if (in.listScrolls)
        list.setWidth(std::max(0.0, std::min(list.width(), length - 2 * ends - clockLength)));

    DockContentLayout layout;
    if (oneRow(in)) {
        const std::optional<double> start = vertical
            ? DockGeometry::placement(QStringLiteral("Center"), clockLength + list.width(), length, ends)
            : DockGeometry::placement(in.timeAlignment, clockLength + list.width(), length, ends);
        if (!start)
            return layout;
        double position = *start;
        if (in.showTime) {
            layout.clockSlot = place(position, clockSlot);
            position += clockSlot.width() + in.spacing;
            layout.clockDivider = place(position, dividerSize);
            position += 1 + clockGap + in.spacing;
        }
        layout.list = place(position, list);
    } else {
        if (const std::optional<double> start = DockGeometry::placement(in.appAlignment, list.width(), length, ends))
            layout.list = place(*start, list);
        if (in.showTime && in.clock) {
            const QSizeF clock(along(*in.clock, vertical), across(*in.clock, vertical));
            if (const std::optional<double> start = DockGeometry::placement(in.timeAlignment, clock.width(), length, ends))
                layout.clockSlot = place(*start, clock);
        }
    }

    // The clock's content fills its slot, less the gap after it.
    if (layout.clockSlot) {
        const QRectF slot(QPointF(0, 0), layout.clockSlot->size());
        layout.clockView = (oneRow(in) ? (vertical ? slot.adjusted(0, 0, 0, -clockGap) : slot.adjusted(0, 0, -clockGap, 0))
                                       : slot)
                               .toRect();
    }
    return layout;
}
