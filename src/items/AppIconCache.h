#pragma once

#include "items/MyIncludedApps.h"

#include <QHash>
#include <QIcon>
#include <QString>

class Workspace;

// Icons of pinned entries, keyed by custom icon path or by bundle identifier.
// A key is read once for the life of the process, unless dropped by remove().
class AppIconCache {
public:
    explicit AppIconCache(Workspace &workspace);

    // The entry's icon: its custom icon file, else the desktop's icon of its
    // file path, else the icon theme's picture of a website or of the
    // Launchpad item, else the program's own icon. Never null unless the
    // program has no icon either.
    QIcon iconForPath(const MyIncludedApps &entry);

    void remove(const QString &key);
    bool contains(const QString &key) const { return m_iconCache.contains(key); }

private:
    Workspace &m_workspace;
    QHash<QString, QIcon> m_iconCache;
};
