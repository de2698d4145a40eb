/*
 * Opens an inotify descriptor when made, watching the file for writes, mode changes, moves and
 * removal, and its folder for entries created, moved or deleted, which is how a replacement by
 * rename shows. wait polls that descriptor without reading its events, so once a change has come
 * each later wait returns at once.
 */
#include "platform/files/FileChangeWait.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

FileChangeWait::FileChangeWait(const QString &path)
    : m_fd(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
{
    if (m_fd < 0)
        return;
    const QFileInfo file(path);
    ::inotify_add_watch(m_fd, QFile::encodeName(file.absoluteFilePath()).constData(),
        IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF);
    ::inotify_add_watch(m_fd, QFile::encodeName(file.absolutePath()).constData(),
        IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);
}

FileChangeWait::~FileChangeWait()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileChangeWait::wait(std::chrono::milliseconds timeout)
{
    // Without a watch nothing tells a change: the file counts as changed, so the caller reads it again.
    if (m_fd < 0)
        return true;
    pollfd watch { m_fd, POLLIN, 0 };
    int ready = 0;
    do
        ready = ::poll(&watch, 1, int(timeout.count()));
    while (ready < 0 && errno == EINTR);
    // Only 0, a timeout, means unchanged; a poll failure, -1, counts as a change.
    return ready != 0;
}
