/*
 * Maps each component index to a fresh description: title, tile text, symbol name, palette colour
 * and the setting key that shows it in the dock. Any index outside the enum returns an empty
 * optional, which callers must check before use.
 */
#include "custom_contents/DockComponent.h"

#include "items/SettingsKeys.h"

std::optional<DockComponent> DockComponent::at(int index)
{
    switch (index) {
    case TimeAndDate:
        return DockComponent{QStringLiteral("Time & Date"),
            QStringLiteral("Show the current time and/or date in the dock."), QStringLiteral("clock"),
            QStringLiteral("SystemBlue"), Keys::customDockShowTime};
    case Launchpad:
        return DockComponent{QStringLiteral("Launchpad"), QStringLiteral("Customize the Launchpad icon in the dock."),
            QStringLiteral("square.grid.2x2"), QStringLiteral("SystemGreen"), Keys::customDockShowLaunchpad};
    case TrashCan:
        return DockComponent{QStringLiteral("Trash Can"),
            QStringLiteral("Show a trash can in the dock and easily clear it."), QStringLiteral("trash"),
            QStringLiteral("SystemRed"), Keys::customDockShowTrash};
    case Folders:
        return DockComponent{QStringLiteral("Folders"),
            QStringLiteral("Add local folders to your dock for instant access."), QStringLiteral("folder"),
            QStringLiteral("SystemPurple"), std::nullopt};
    case Notifications:
        return DockComponent{QStringLiteral("Notifications"),
            QStringLiteral("Change how notifications are displayed in the dock."), QStringLiteral("bell.badge"),
            QStringLiteral("SystemOrange"), Keys::customDockShowNotifications};
    default:
        return std::nullopt;
    }
}
