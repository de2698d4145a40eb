/*
 * Keeps the pinned dock entries in memory, mirrors them to user defaults through a StoredList, and
 * writes custom icons as PNG files under the home folder. Every change builds a new list and
 * passes it through setIncludedApps(), so observers hear aboutToChange and changed around it, then
 * saves it. A change made elsewhere to the stored list reloads it without saving back. Icon files
 * are written before the entry that refers to them, and an update clears the icon cache for the
 * paths and bundle identifiers it touches.
 */
#include "items/IncludedAppsManager.h"

#include "items/AppIconCache.h"
#include "items/RunningAppLookup.h"
#include "platform/files/FileSaver.h"
#include "platform/desktop/Workspace.h"

#include <QDir>
#include <QFileInfo>

#include <iostream>

namespace {

const QString unknown = QStringLiteral("Unknown");

// The entry's name as one file-name component, so the file stays in its folder.
QString iconFileName(const QString &name)
{
    // Slashes and NUL characters become underscores, so "A/B" gives "A_B.png"; names differing
    // only in those characters share one file.
    QString fileName = name;
    fileName.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(0), QLatin1Char('_'));
    return fileName + QStringLiteral(".png");
}

} // namespace

IncludedAppsManager::IncludedAppsManager(UserDefaults &defaults, Workspace &workspace, AppIconCache &iconCache,
                                         QString homePath)
    : m_storage(defaults, storageKey)
    , m_workspace(workspace)
    , m_iconCache(iconCache)
    , m_homePath(std::move(homePath))
{
    loadIncludedApps();
    // A change from outside reloads through setIncludedApps(), which notifies observers but does
    // not save.
    m_storage.onChangedElsewhere(this, [this] { loadIncludedApps(); });
}

void IncludedAppsManager::setIncludedApps(QList<MyIncludedApps> apps)
{
    emit aboutToChange();
    m_includedApps = std::move(apps);
    emit changed();
}

void IncludedAppsManager::loadIncludedApps()
{
    setIncludedApps(m_storage.load<MyIncludedApps>());
}

void IncludedAppsManager::saveIncludedApps()
{
    m_storage.save(m_includedApps);
}

void IncludedAppsManager::append(MyIncludedApps entry)
{
    // The whole new list replaces the old one at once, so observers see it complete at changed and
    // the saved list matches it.
    QList<MyIncludedApps> apps = m_includedApps;
    apps.append(std::move(entry));
    setIncludedApps(std::move(apps));
    saveIncludedApps();
}

const MyIncludedApps *IncludedAppsManager::findIncludedApp(const QUuid &id) const
{
    const auto it = std::find_if(
        m_includedApps.cbegin(), m_includedApps.cend(), [&](const MyIncludedApps &app) { return app.id == id; });
    // The pointer is into m_includedApps and is valid only until the list is next replaced.
    return it == m_includedApps.cend() ? nullptr : &*it;
}

void IncludedAppsManager::addIncludedApp(const QString &name, const std::optional<QString> &bundleIdentifier,
                                         const std::optional<QString> &filePath,
                                         const std::optional<QByteArray> &iconData)
{
    // The icon file is written first: it stays even when nothing is added below.
    addIncludedAppWithIconFile(
        name, bundleIdentifier, filePath, iconData ? saveAppIcon(*iconData, name) : std::nullopt);
}

void IncludedAppsManager::addIncludedAppWithIconFile(const QString &name,
    const std::optional<QString> &bundleIdentifier, const std::optional<QString> &filePath,
    const std::optional<QString> &iconPath)
{
    // Entries of the same name share the file: the dock must read it afresh.
    if (iconPath)
        m_iconCache.remove(*iconPath);

    // Given both identifier and path, they are used as they are; otherwise a running application
    // of that name supplies both, and with none running the missing ones become "Unknown".
    if (bundleIdentifier && filePath) {
        append({QUuid::createUuid(), name, *bundleIdentifier, *filePath, iconPath});
        return;
    }
    const std::optional<RunningApplication> running = runningAppNamed(m_workspace.runningApplications(), name);
    if (!running) {
        append({QUuid::createUuid(), name, bundleIdentifier.value_or(unknown), filePath.value_or(unknown), iconPath});
        return;
    }
    // A running application without an identifier or bundle path adds no entry, though an icon
    // file written for it stays.
    if (!running->bundleIdentifier || !running->bundlePath)
        return;
    append({QUuid::createUuid(), name, *running->bundleIdentifier, *running->bundlePath, iconPath});
}

void IncludedAppsManager::addSpacer()
{
    append(MyIncludedApps::spacer());
}

void IncludedAppsManager::updateIncludedApp(const MyIncludedApps &entry, const QString &newName,
                                            const std::optional<QByteArray> &newIconData)
{
    const MyIncludedApps *listed = findIncludedApp(entry.id);
    // New icon bytes are written only for an entry still listed; otherwise the listed icon path is
    // kept, or none when the entry is gone, which the next call reports.
    if (listed && newIconData)
        updateIncludedAppWithIconFile(entry, newName, saveAppIcon(*newIconData, newName));
    else
        updateIncludedAppWithIconFile(entry, newName, listed ? listed->iconPath : std::nullopt);
}

void IncludedAppsManager::updateIncludedAppWithIconFile(
    const MyIncludedApps &entry, const QString &newName, const std::optional<QString> &iconPath)
{
    const MyIncludedApps *listed = findIncludedApp(entry.id);
    if (!listed) {
        std::cout << "⚠️ App to update not found in includedApps" << std::endl;
        return;
    }
    const qsizetype index = listed - m_includedApps.constData();
    const MyIncludedApps old = *listed;
    // The replacement gets a fresh id but keeps identifier, path and kind, so the old entry's id
    // no longer finds it.
    const MyIncludedApps replacement{
        QUuid::createUuid(), newName, old.bundleIdentifier, old.filePath, iconPath, old.kind};

    QList<MyIncludedApps> apps = m_includedApps;
    apps[index] = replacement;
    setIncludedApps(std::move(apps));

    // Both old and new icon paths and bundle identifiers leave the cache, so the dock reloads
    // whichever picture it had.
    if (old.iconPath)
        m_iconCache.remove(*old.iconPath);
    m_iconCache.remove(old.bundleIdentifier);
    if (replacement.iconPath)
        m_iconCache.remove(*replacement.iconPath);
    m_iconCache.remove(replacement.bundleIdentifier);
    saveIncludedApps();
    emit aboutToChange();
    emit changed();
}

void IncludedAppsManager::removeIncludedApp(const QUuid &id)
{
    QList<MyIncludedApps> apps = m_includedApps;
    // An id that matches nothing still notifies observers and saves the unchanged list.
    apps.removeIf([&](const MyIncludedApps &app) { return app.id == id; });
    setIncludedApps(std::move(apps));
    saveIncludedApps();
}

std::optional<QString> IncludedAppsManager::saveAppIcon(const QByteArray &iconData, const QString &name)
{
    const QString folder = QDir(m_homePath).filePath(QStringLiteral(".vantrel/icons"));
    // The folder is made with its parents when missing; a failure is printed and yields no path.
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) {
        std::cout << "Failed to create Vantrel icons directory: "
                  << QStringLiteral("could not create %1").arg(folder).toStdString() << std::endl;
        return std::nullopt;
    }
    const QString path = QDir(folder).absoluteFilePath(iconFileName(name));
    // A returned text describes the failure and is printed; no text means the file was written at
    // that absolute path.
    if (const std::optional<QString> failure = FileSaver::replace(path, iconData)) {
        std::cout << "Failed to save icon: " << failure->toStdString() << std::endl;
        return std::nullopt;
    }
    return path;
}
