/*
 * Builds the dock background's menu, moving each callback into its button so the entries own them.
 */
#include "dock/menus/DockBackgroundMenu.h"

DockMenuEntries dockBackgroundMenu(std::function<void()> openAppWindow, std::function<void()> terminateApp)
{
    return {
        DockMenuEntry::button(QStringLiteral("Preferences..."), std::move(openAppWindow)),
        DockMenuEntry::separator(),
        DockMenuEntry::button(QStringLiteral("Quit"), std::move(terminateApp)),
    };
}
