#include "platform/xdg/ApplicationFoldersWatcher.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// The folder itself once it exists, else the nearest one above it that does;
// none for what is no folder on disk (Qt's resources).
QString existingFolder(const QString &folder)
{
    if (folder.isEmpty() || folder.startsWith(QLatin1Char(':')))
        return {};
    QString path = QDir(folder).absolutePath();
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return {};
        path = parent;
    }
    return path;
}

} // namespace

ApplicationFoldersWatcher::ApplicationFoldersWatcher(QStringList applicationFolders, QStringList iconFolders,
                                                     QObject *parent)
    : QObject(parent)
    , m_applicationFolders(std::move(applicationFolders))
    , m_iconFolders(std::move(iconFolders))
{
    // A package manager writes many files in a burst; one rescan covers them all.
    m_settle.setSingleShot(true);
    m_settle.setInterval(300ms);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        rearm();
        emit changed();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
    rearm();
}

void ApplicationFoldersWatcher::rearm()
{
    QStringList folders;
    for (const QString &folder : std::as_const(m_applicationFolders)) {
        const QString existing = existingFolder(folder);
        if (existing.isEmpty())
            continue;
        folders << existing;
        if (existing != QDir(folder).absolutePath())
            continue;
        // Desktop-file ids name subfolders too ("kde4/konsole.desktop").
        QDirIterator it(existing, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            folders << it.next();
    }
    // Each theme's own folder holds its index, which icon installs rewrite.
    for (const QString &folder : std::as_const(m_iconFolders)) {
        const QString existing = existingFolder(folder);
        if (existing.isEmpty())
            continue;
        folders << existing;
        if (existing == QDir(folder).absolutePath()) {
            for (const QFileInfo &theme : QDir(existing).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
                folders << theme.absoluteFilePath();
        }
    }
    folders.removeDuplicates();
    const QStringList watched = m_watcher.directories();
    QStringList gone;
    for (const QString &folder : watched) {
        if (!folders.contains(folder))
            gone << folder;
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    QStringList added;
    for (const QString &folder : std::as_const(folders)) {
        if (!watched.contains(folder))
            added << folder;
    }
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}
