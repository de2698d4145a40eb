/*
 * Implements the dock's list model: role lookups for views, and a reload that turns a new item
 * list into row removals, moves, insertions and per-role changes, so views keep the widgets of the
 * items that stay. Row identity is DockItemId, hashed over the same fields it compares. It also
 * builds divider rows, turns a row back into an AppInfo, and sums up kinds and the pinned count
 * for the window layout.
 */
#include "dock/model/DockItemModel.h"

#include <QSet>

namespace {

// The roles whose data differ between two states of one item.
QList<int> changedRoles(const DockItem &before, const DockItem &after)
{
    QList<int> roles;
    // Name and display roles change together because data() serves both from `name`; icon and
    // decoration likewise.
    if (before.name != after.name)
        roles << DockItemModel::NameRole << Qt::DisplayRole;
    // A QIcon built separately has its own cache key even when it shows the same image, so it is
    // reported as changed.
    if (before.icon.cacheKey() != after.icon.cacheKey())
        roles << DockItemModel::IconRole << Qt::DecorationRole;
    if (before.path != after.path)
        roles << DockItemModel::PathRole;
    if (before.bundleIdentifier != after.bundleIdentifier)
        roles << DockItemModel::BundleIdentifierRole;
    if (before.running != after.running)
        roles << DockItemModel::RunningRole;
    if (before.frontmost != after.frontmost)
        roles << DockItemModel::FrontmostRole;
    if (before.hidden != after.hidden)
        roles << DockItemModel::HiddenRole;
    if (before.pinned != after.pinned)
        roles << DockItemModel::PinnedRole;
    if (before.folder != after.folder)
        roles << DockItemModel::FolderRole;
    return roles;
}

QVariant optionalText(const std::optional<QString> &text)
{
    // An absent path or identifier becomes an invalid QVariant rather than an empty string, so a
    // view can tell the two apart.
    return text ? QVariant(*text) : QVariant();
}

} // namespace

size_t qHash(const DockItemId &id, size_t seed)
{
    // Hashes the same three fields operator== compares, so equal ids hash equally, as QSet and
    // QHash need.
    return qHashMulti(seed, int(id.kind), id.key, id.occurrence);
}

int DockItemModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant DockItemModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid or child indexes before m_items.at() is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DockItem &item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return item.name;
    case Qt::DecorationRole:
    case IconRole:
        return item.icon;
    case KindRole:
        return int(item.id.kind);
    case IdRole:
        return item.id.key;
    case PathRole:
        return optionalText(item.path);
    case BundleIdentifierRole:
        return optionalText(item.bundleIdentifier);
    case RunningRole:
        return item.running;
    case FrontmostRole:
        return item.frontmost;
    case HiddenRole:
        return item.hidden;
    case PinnedRole:
        return item.pinned;
    case FolderRole:
        // A folder is handed to views as its toJson() value; other rows give an invalid QVariant.
        return item.folder ? QVariant::fromValue(item.folder->toJson()) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> DockItemModel::roleNames() const
{
    // Keeps the base role names and adds the custom ones that views address by name.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({
        {KindRole, "kind"},
        {IdRole, "id"},
        {NameRole, "name"},
        {IconRole, "icon"},
        {PathRole, "path"},
        {BundleIdentifierRole, "bundleIdentifier"},
        {RunningRole, "running"},
        {FrontmostRole, "frontmost"},
        {HiddenRole, "hidden"},
        {PinnedRole, "pinned"},
        {FolderRole, "folder"},
    });
    return names;
}

DockItem DockItem::divider(const QString &group)
{
    DockItem divider;
    // A divider's key is its group, so each group's divider keeps its identity across reloads.
    divider.id = {DockItemKind::Divider, group, 0};
    return divider;
}

AppInfo DockItem::appInfo() const
{
    // Aggregate initialization, so the values must stay in AppInfo's member order; spacer-ness
    // comes back from the kind.
    return AppInfo{name, icon, path, bundleIdentifier, id.kind == DockItemKind::Spacer, id.key};
}

DockItemPlacement DockItem::placement() const
{
    // The flag passed to placementOf is true only for dividers other than the open-apps one.
    return placementOf(id.kind, id.kind == DockItemKind::Divider && id.key != openAppsDivider);
}

DockContent DockItemModel::content() const
{
    DockContent content;
    content.items.reserve(m_items.size());
    for (const DockItem &item : m_items) {
        content.items.append(item.id.kind);
        // Spacers count here too, as ApplicationItems marks them pinned.
        content.pinnedCount += item.pinned ? 1 : 0;
    }
    return content;
}

void DockItemModel::reload(const QList<DockItem> &items)
{
    // The ids of the incoming list; a held row whose id is missing from it is removed first.
    QSet<DockItemId> kept;
    for (const DockItem &item : items)
        kept.insert(item.id);

    // Rows that go, from the end so the rows before keep their numbers.
    for (int row = int(m_items.size()) - 1; row >= 0; --row) {
        if (kept.contains(m_items[row].id))
            continue;
        beginRemoveRows({}, row, row);
        m_items.removeAt(row);
        endRemoveRows();
    }

    // Then row by row: the item is there, further down, or new.
    for (int row = 0; row < int(items.size()); ++row) {
        const DockItem &item = items[row];
        std::optional<int> from;
        // Searches only from `row` on, since the rows before are already final. Example: held
        // [A,B,C], new [C,A]: B is removed, giving [A,C]; row 0 finds C at 1 and moves it up,
        // giving [C,A]; row 1 finds A in place.
        for (int other = row; other < int(m_items.size()); ++other) {
            if (m_items[other].id == item.id) {
                from = other;
                break;
            }
        }
        // Not found below: a new item, inserted directly at its final row.
        if (!from) {
            beginInsertRows({}, row, row);
            m_items.insert(row, item);
            endInsertRows();
            continue;
        }
        if (*from != row) {
            // `from` is always greater than `row`, so this is an upward move and Qt's destination
            // index equals the final row.
            beginMoveRows({}, *from, *from, {}, row);
            m_items.move(*from, row);
            endMoveRows();
        }
        // Roles are computed before the row is overwritten; a moved but otherwise unchanged item
        // emits only the move.
        const QList<int> roles = changedRoles(m_items[row], item);
        m_items[row] = item;
        if (!roles.isEmpty())
            emit dataChanged(index(row), index(row), roles);
    }
}
