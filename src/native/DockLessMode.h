#pragma once

#include "items/DockPosition.h"
#include "native/DockTempSettings.h"

// `settings` with Dock-less mode switched on or off. On: the Dock shrunk to a
// tile size of 1, hidden for good and moved to the side away from a custom
// dock at `customDockPosition` (at "Right" it goes left, else right). Off:
// size 64 at the bottom, magnified, always shown.
DockTempSettings withDockLessMode(DockTempSettings settings, bool enabled, const DockPosition &customDockPosition);

// Whether the Dock's tile size shows Dock-less mode.
bool showsDockLessMode(const DockTempSettings &settings);
