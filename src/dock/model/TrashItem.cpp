/*
 * Gives the dock one trash item while the show-trash setting is on, reading the setting again on
 * each items() call.
 */
#include "dock/model/TrashItem.h"

#include "items/SettingsKeys.h"

TrashItem::TrashItem(UserDefaults &defaults, QObject *parent)
    : DockItemSource(parent), m_defaults(defaults)
{
}

QList<DockItem> TrashItem::items() const
{
    if (!Setting<bool>(Keys::customDockShowTrash, m_defaults).value())
        return {};
    DockItem trash;
    trash.id = {DockItemKind::Trash, {}, 0};
    return {trash};
}
