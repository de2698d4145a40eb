/*
 * Keeps the dock's folders in memory and in user defaults through StoredList. Every change passes
 * through setFolders between aboutToChange and changed. addFolder refuses a path that is already
 * listed, then adds and saves; a change made to the stored key elsewhere reloads the list without
 * saving it.
 */
#include "items/FolderManager.h"

#include <iostream>

FolderManager::FolderManager(UserDefaults &defaults)
    : m_storage(defaults, storageKey)
{
    loadFolders();
    m_storage.onChangedElsewhere(this, [this] { loadFolders(); });
}

void FolderManager::setFolders(QList<Folder> folders)
{
    emit aboutToChange();
    m_folders = std::move(folders);
    emit changed();
}

void FolderManager::loadFolders()
{
    setFolders(m_storage.load<Folder>());
}

void FolderManager::saveFolders()
{
    m_storage.save(m_folders);
}

bool FolderManager::addFolder(const QString &name, const QString &path, const QString &color,
                              const std::optional<QString> &icon)
{
    // Paths are compared exactly, so "/a/b" and "/a/b/" count as two different folders.
    const bool known = std::any_of(m_folders.cbegin(), m_folders.cend(),
                                   [&](const Folder &folder) { return folder.path == path; });
    // A duplicate returns before any signal or save, leaving the list untouched.
    if (known) {
        std::cout << name.toStdString() << " is already added." << std::endl;
        return false;
    }
    QList<Folder> folders = m_folders;
    folders.append(Folder{QUuid::createUuid(), name, path, color, icon});
    setFolders(std::move(folders));
    saveFolders();
    return true;
}

void FolderManager::removeFolder(const QUuid &id)
{
    QList<Folder> folders = m_folders;
    folders.removeIf([&](const Folder &folder) { return folder.id == id; });
    setFolders(std::move(folders));
    saveFolders();
}
