#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Tells when applications may have been installed, replaced or removed, or
// their icons: watches the application folders with their subfolders, and the
// icon themes' folders, whose index an icon install rewrites. Installers put
// new files in place of old ones, which changes the folder. A folder not
// there yet is waited for in the nearest folder above it. Changes that come
// together are told once.
class ApplicationFoldersWatcher : public QObject {
    Q_OBJECT
public:
    explicit ApplicationFoldersWatcher(QStringList applicationFolders, QStringList iconFolders,
                                       QObject *parent = nullptr);

signals:
    void changed();

private:
    void rearm();

    QStringList m_applicationFolders;
    QStringList m_iconFolders;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};
