#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

// Tells when a file may have been written by anyone: changed in place,
// replaced through a temporary file, created or removed. Watches the file and
// its folder, so it keeps watching across replacements; a symbolic link's
// target's folder as well, so a linked file is followed however it is replaced.
class FileChangeWatcher : public QObject {
    Q_OBJECT
public:
    explicit FileChangeWatcher(QString path, QObject *parent = nullptr);

    // Watches the file as it is now, and its folders once they exist.
    void rearm();

signals:
    void changed();

private:
    QString m_path;
    QFileSystemWatcher m_watcher;
};
