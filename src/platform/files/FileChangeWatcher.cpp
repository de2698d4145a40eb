#include "platform/files/FileChangeWatcher.h"

#include "platform/files/SymbolicLink.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

FileChangeWatcher::FileChangeWatcher(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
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
    // A file this process may not read cannot be watched; its folder still tells of a new mode.
    if (QFileInfo(m_path).isFile()
        && ::faccessat(AT_FDCWD, QFile::encodeName(m_path).constData(), R_OK, AT_EACCESS) == 0)
        m_watcher.addPath(m_path);
    // A link's target is replaced in its own folder, which may be another one.
    const QStringList folders { QFileInfo(m_path).absolutePath(),
        QFileInfo(SymbolicLink::finalTarget(m_path)).absolutePath() };
    for (const QString &watched : m_watcher.directories()) {
        if (!folders.contains(watched))
            m_watcher.removePath(watched);
    }
    for (const QString &folder : folders) {
        if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
            m_watcher.addPath(folder);
    }
}
