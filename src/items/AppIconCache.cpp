/*
 * Finds and caches icons for pinned entries. A custom image file comes first, cached under its
 * path. Next is the desktop's icon for the entry's file, cached under the bundle identifier. Last
 * is a generic or program icon, which is not cached.
 */
#include "items/AppIconCache.h"

#include "platform/desktop/Workspace.h"
#include "platform/look/IconTheme.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

AppIconCache::AppIconCache(Workspace &workspace)
    : m_workspace(workspace)
{
}

QIcon AppIconCache::iconForPath(const MyIncludedApps &entry)
{
    // The custom file must exist on every call, even when cached, so a deleted file falls through
    // to the other sources.
    if (entry.iconPath && QFileInfo::exists(*entry.iconPath)) {
        if (const auto it = m_iconCache.constFind(*entry.iconPath); it != m_iconCache.constEnd())
            return *it;
        const QImage image(*entry.iconPath);
        // An unreadable image is not cached, so it is tried again on the next call.
        if (!image.isNull()) {
            const QIcon icon(QPixmap::fromImage(image));
            m_iconCache.insert(*entry.iconPath, icon);
            return icon;
        }
    }
    // A cached bundle-identifier icon is returned even if the entry's file has gone since.
    if (const auto it = m_iconCache.constFind(entry.bundleIdentifier); it != m_iconCache.constEnd())
        return *it;
    if (QFileInfo::exists(entry.filePath)) {
        const QIcon icon = m_workspace.iconForFile(entry.filePath);
        // Whatever the desktop returns, a null icon included, is stored.
        m_iconCache.insert(entry.bundleIdentifier, icon);
        return icon;
    }
    // Websites and the Launchpad item have no file to take an icon from; a
    // generic picture of what they are tells them apart from each other.
    QIcon generic;
    if (entry.isWebsite())
        generic = IconTheme::genericIcon(IconTheme::Generic::Website);
    else if (entry.bundleIdentifier == MyIncludedApps::launchpadIdentifier)
        generic = IconTheme::genericIcon(IconTheme::Generic::ApplicationGrid);
    // Recomputed on each call, since this branch caches nothing.
    return generic.isNull() ? QGuiApplication::windowIcon() : generic;
}

void AppIconCache::remove(const QString &key)
{
    m_iconCache.remove(key);
}
