#pragma once

#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// What the layout of one dock view's content depends on: the view's
// settings and what its clock and item list ask for. Sizes are as the
// screen shows them (a column's are turned a quarter turn).
struct DockContentInput {
    // The dock's own rectangle in the view.
    QRectF dock;
    bool vertical = false;
    double iconSize = 40.0;
    double spacing = 20.0;
    double cornerRadius = 16.0;
    bool fullWidth = false;
    bool showTime = true;
    bool showDate = true;
    bool analogClock = false;
    QString timeAlignment = QStringLiteral("Center");
    QString appAlignment = QStringLiteral("Center");
    // The clock view's own size; none while there is no clock view.
    std::optional<QSizeF> clock;
    // The item list at its natural length, and whether it scrolls in the
    // room dockListRoom() gives it.
    QSizeF list;
    bool listScrolls = false;

    bool operator==(const DockContentInput &other) const = default;
};

// Where the view puts its parts, in its own coordinates; none for a part it hides.
struct DockContentLayout {
    std::optional<QRect> clockSlot;
    std::optional<QRect> clockDivider;
    std::optional<QRect> list;
    // The clock view inside its slot.
    QRect clockView;

    bool operator==(const DockContentLayout &other) const = default;
};

// The room the item list has along the row; a longer list scrolls.
double dockListRoom(const DockContentInput &in);
// The whole content at its natural length along the row.
double dockContentLength(const DockContentInput &in);
// The clock, its divider and the item list laid along the dock: in one row
// when the clock and the applications share an alignment (a column always
// does), else each placed by its own. Nothing starts inside the dock's
// rounded ends when the content fills the dock.
DockContentLayout computeDockContentLayout(const DockContentInput &in);
