#include "platform/FileChangeWatcher.h"

#include <QFileInfo>

FileChangeWatcher::FileChangeWatcher(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_folder(QFileInfo(m_path).path())
{
    const auto onChange = [this] {
        rearm();
        emit changed();
    };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, onChange);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, onChange);
    rearm();
}

void FileChangeWatcher::rearm()
{
    // A file replaced by a rename is a new file: the old watch went with the old one.
    if (m_watcher.files().contains(m_path))
        m_watcher.removePath(m_path);
    if (QFileInfo(m_path).isFile())
        m_watcher.addPath(m_path);
    if (!m_watcher.directories().contains(m_folder) && QFileInfo(m_folder).isDir())
        m_watcher.addPath(m_folder);
}
