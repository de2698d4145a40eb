/*
 * Builds the trash can's two-button menu and the helper that hides the trash by writing false to
 * its setting.
 */
#include "dock/menus/TrashContextMenu.h"

#include "items/SettingsKeys.h"

DockMenuEntries trashContextMenu(UserDefaults &defaults, std::function<void()> emptyTrash)
{
    return {
        DockMenuEntry::button(QStringLiteral("Remove Trash Can from Dock"),
                              [&defaults] { removeTrashFromDock(defaults); }),
        DockMenuEntry::separator(),
        DockMenuEntry::button(QStringLiteral("Empty Trash"), std::move(emptyTrash)),
    };
}

void removeTrashFromDock(UserDefaults &defaults)
{
    Setting<bool>(Keys::customDockShowTrash, defaults).setValue(false);
}
