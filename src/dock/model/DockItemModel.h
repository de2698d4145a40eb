#pragma once

#include "dock/geometry/DockContent.h"
#include "dock/geometry/DockItemKind.h"
#include "items/AppInfo.h"
#include "items/Folder.h"

#include <QAbstractListModel>
#include <QIcon>
#include <QList>
#include <QString>

#include <optional>

// Who an item is across reloads: made once from what it stands for (the
// desktop-file id or window class of an application, the pinned entry of a
// spacer, the folder's id, the shelf file's URL, the group a divider opens),
// never from how it is shown.
// Equal items in one list (a file dropped twice) differ by occurrence.
struct DockItemId {
    DockItemKind kind = DockItemKind::Application;
    QString key;
    int occurrence = 0;

    bool operator==(const DockItemId &other) const = default;
};

size_t qHash(const DockItemId &id, size_t seed = 0);

// One row of the dock as its model holds it.
struct DockItem {
    DockItemId id;
    QString name;
    QIcon icon;
    std::optional<QString> path;
    std::optional<QString> bundleIdentifier;
    bool running = false;
    bool frontmost = false;
    bool hidden = false;
    bool pinned = false;
    // What a folder item shows.
    std::optional<Folder> folder;

    // The key of the divider after the last pinned application; the others
    // open the folders and the shelf.
    static inline const QString openAppsDivider = QStringLiteral("open applications");

    // The divider that opens `group`.
    static DockItem divider(const QString &group);

    // The application or spacer the row stands for, as it is opened and its menu made.
    AppInfo appInfo() const;
    // Where the dock's row lays it out.
    DockItemPlacement placement() const;
};

// The dock's one list of items in display order, dividers included: views
// and the window layout read it and listen to it. A reload applies the
// difference from the rows it holds as removals, moves, insertions and
// changes, so a view keeps the widget of every item that stays.
class DockItemModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        IdRole,
        NameRole,
        IconRole,
        PathRole,
        BundleIdentifierRole,
        RunningRole,
        FrontmostRole,
        HiddenRole,
        PinnedRole,
        FolderRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<DockItem> &items() const { return m_items; }
    const DockItem &item(int row) const { return m_items.at(row); }
    // The kinds of the rows and how many are pinned, as the window layout counts them.
    DockContent content() const;

    // Makes the rows `items`; ids must be unique within the list.
    void reload(const QList<DockItem> &items);

private:
    QList<DockItem> m_items;
};
