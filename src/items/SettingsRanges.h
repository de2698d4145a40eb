#pragma once

#include "platform/settings/UserDefaults.h"

#include <QHash>
#include <QString>

// The range each numeric custom-dock key is read within: the range of its
// settings control, and for the shelf count, which has none, what the shelf
// can hold. A shared theme or an edited file can store anything; the dock
// still stays on its display, at most a third of it deep, and drawn in time.
namespace Keys {

QHash<QString, ValueRange> ranges();

// Every reader of Keys includes this header, so the ranges hold before the first read.
inline const bool rangesInstalled = (UserDefaults::setValueRanges(ranges()), true);

} // namespace Keys
