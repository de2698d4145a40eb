/*
 * Switches four visible Dock preferences between the Dock-less layout and a fixed normal one;
 * showsDockLessMode recognises the mode by the tile size of 1 that the enabled branch sets.
 */
#include "native/DockLessMode.h"

DockTempSettings withDockLessMode(DockTempSettings settings, bool enabled, const DockPosition &customDockPosition)
{
    if (enabled) {
        settings.dockSize = 1;
        settings.dockPosition
            = customDockPosition.is(DockPosition::Place::Right) ? QStringLiteral("left") : QStringLiteral("right");
        settings.magnification = false;
        settings.autoHideDock = true;
    } else {
        settings.dockSize = 64;
        settings.dockPosition = QStringLiteral("bottom");
        settings.magnification = true;
        settings.autoHideDock = false;
    }
    // Set in both branches, so switching off also clears it.
    settings.disableDock = enabled;
    return settings;
}

bool showsDockLessMode(const DockTempSettings &settings)
{
    return settings.dockSize == 1;
}
