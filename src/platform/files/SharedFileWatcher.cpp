/*
 * One process-wide QFileSystemWatcher serves listeners keyed by object, each with one path and one
 * callback. Watches fire once: a change removes every watch on that path before their callbacks
 * run, so a listener wanting more calls watch again. A path leaves the watcher when release finds
 * no watch naming it.
 */
#include "platform/files/SharedFileWatcher.h"

SharedFileWatcher &SharedFileWatcher::shared()
{
    // Made on first use and never deleted.
    static auto *instance = new SharedFileWatcher;
    return *instance;
}

SharedFileWatcher::SharedFileWatcher()
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &SharedFileWatcher::pathChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SharedFileWatcher::pathChanged);
}

void SharedFileWatcher::watch(QObject *listener, const QString &path, std::function<void()> changed)
{
    // A listener holds one watch at most: a new one replaces its old path.
    unwatch(listener);
    m_watcher.addPath(path);
    const QMetaObject::Connection destroyed
        = connect(listener, &QObject::destroyed, this, [this, listener] { unwatch(listener); });
    m_watches.insert(listener, Watch { path, std::move(changed), destroyed });
}

void SharedFileWatcher::unwatch(QObject *listener)
{
    const auto it = m_watches.find(listener);
    if (it == m_watches.end())
        return;
    disconnect(it->destroyed);
    const QString path = it->path;
    m_watches.erase(it);
    release(path);
}

void SharedFileWatcher::pathChanged(const QString &path)
{
    // Callbacks are gathered first and run after the map is done with, so one that calls watch or
    // unwatch does not change the map mid-loop.
    QList<std::function<void()>> told;
    for (auto it = m_watches.begin(); it != m_watches.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        disconnect(it->destroyed);
        told.append(std::move(it->changed));
        it = m_watches.erase(it);
    }
    release(path);
    for (const std::function<void()> &changed : std::as_const(told))
        changed();
}

// A path no listener wants any more is no longer watched.
void SharedFileWatcher::release(const QString &path)
{
    for (const Watch &watch : std::as_const(m_watches)) {
        if (watch.path == path)
            return;
    }
    m_watcher.removePath(path);
}
