#pragma once

#include <QString>

// Whether the stored "CustomDockPosition" puts the dock along a side of the
// screen. The names are matched exactly: "left" is no side.
inline bool isSidePosition(const QString &position)
{
    return position == u"Left" || position == u"Right";
}
