#pragma once

#include "platform/desktop/Accessibility.h"

#include <QString>

#include <optional>

// Where badge counts are read: the system Dock's accessibility tree.
struct DockBadgeServices {
    Accessibility &accessibility;
};

// The number the system Dock shows on the tile of the application bundle at
// `path`: 0 when it has no such tile or no number; nothing when it cannot be
// asked (no permission, no such bundle, no Dock running).
std::optional<qint64> dockBadgeCount(const QString &path, const DockBadgeServices &services);

// Whether reading the count for `path` again gives the same answer and prints
// nothing for as long as the bundle stays: no Dock process can run here, the
// program may read, and the bundle exists.
bool dockBadgeCountSettled(const QString &path, const DockBadgeServices &services);

// The first "AXDockItem" titled `title` at or below `element`, depth first.
AccessibilityElementPtr findDockItemElement(const AccessibilityElementPtr &element, const QString &title);

// A status label as a count: an optional sign and decimal digits that fit in
// 64 bits; anything else is 0.
qint64 badgeCountFromLabel(const QString &label);
