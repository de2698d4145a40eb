#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// One file system watch for the files of many listeners: each hears once
// when its own file is written, replaced or removed.
class SharedFileWatcher : public QObject {
    Q_OBJECT
public:
    static SharedFileWatcher &shared();

    // Calls `changed` once, the next time the file or folder at `path`
    // changes, unless the listener is gone or unwatched first. A listener
    // watches one path; watching again replaces it.
    void watch(QObject *listener, const QString &path, std::function<void()> changed);
    void unwatch(QObject *listener);

private:
    SharedFileWatcher();

    struct Watch {
        QString path;
        std::function<void()> changed;
        QMetaObject::Connection destroyed;
    };

    void pathChanged(const QString &path);
    void release(const QString &path);

    QFileSystemWatcher m_watcher;
    QHash<QObject *, Watch> m_watches;
};
