/*
 * Lists a dock view's shelf files as dock items after a "shelf" divider, forwarding the shelf's
 * changed signal so the row is built again.
 */
#include "dock/model/ShelfItems.h"

#include "dock/model/DockShelf.h"
#include "dock/model/FileShelf.h"

#include <algorithm>

ShelfItems::ShelfItems(DockShelf &shelf, QObject *parent)
    : DockItemSource(parent), m_shelf(shelf)
{
    connect(&shelf, &DockShelf::changed, this, &DockItemSource::changed);
}

QList<DockItem> ShelfItems::items() const
{
    const QList<QUrl> files = m_shelf.files();
    if (files.isEmpty())
        return {};
    QList<DockItem> items{DockItem::divider(QStringLiteral("shelf"))};
    // Only the first three files become items: five on the shelf give a divider and three files.
    // Each file's URL string serves as both its id and its path.
    for (const QUrl &file : files.first(std::min<qsizetype>(files.size(), FileShelf::shownFilesLimit))) {
        DockItem item;
        item.id = {DockItemKind::ShelfFile, file.toString(), 0};
        item.path = file.toString();
        items.append(item);
    }
    return items;
}
