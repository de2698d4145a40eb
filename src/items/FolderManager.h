#pragma once

#include "items/Folder.h"
#include "items/ItemStore.h"
#include "items/StoredList.h"

#include <QList>

class UserDefaults;

// The folders shown in the dock, kept under "folders".
class FolderManager : public ItemStore {
    Q_OBJECT
public:
    // The user-defaults key of the list.
    static inline const QString storageKey = QStringLiteral("folders");

    explicit FolderManager(UserDefaults &defaults);

    const QList<Folder> &folders() const { return m_folders; }
    // Replaces the list (a removal, a new order); call saveFolders() after.
    void setFolders(QList<Folder> folders);

    void loadFolders();
    void saveFolders();
    // False, with a printed line, when a folder of this path is already listed.
    bool addFolder(const QString &name, const QString &path, const QString &color,
                   const std::optional<QString> &icon = std::nullopt);
    // Removes every folder with this id and saves.
    void removeFolder(const QUuid &id);

private:
    StoredList m_storage;
    QList<Folder> m_folders;
};
