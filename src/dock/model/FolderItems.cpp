/*
 * Turns the folder manager's folders into dock items led by a "folders" divider, and forwards the
 * manager's change signal so the row is built again.
 */
#include "dock/model/FolderItems.h"

#include "items/FolderManager.h"

FolderItems::FolderItems(FolderManager &folders, QObject *parent)
    : DockItemSource(parent), m_folders(folders)
{
    connect(&folders, &ItemStore::changed, this, &DockItemSource::changed);
}

QList<DockItem> FolderItems::items() const
{
    const QList<Folder> folders = m_folders.folders();
    // No folders gives no items at all, not a lone divider.
    if (folders.isEmpty())
        return {};
    QList<DockItem> items{DockItem::divider(QStringLiteral("folders"))};
    for (const Folder &folder : folders) {
        DockItem item;
        // The item keys on the folder's id string and keeps the whole folder with it.
        item.id = {DockItemKind::Folder, folder.id.toString(), 0};
        item.name = folder.name;
        item.path = folder.path;
        item.folder = folder;
        items.append(item);
    }
    return items;
}
