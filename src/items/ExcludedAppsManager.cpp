/*
 * Keeps the excluded applications in memory and in user defaults through StoredList. Every change
 * passes through setExcludedApps, which brackets the swap with aboutToChange and changed. Adding
 * and removing save afterwards, while a change made to the stored key elsewhere reloads the list
 * without saving it.
 */
#include "items/ExcludedAppsManager.h"

ExcludedAppsManager::ExcludedAppsManager(UserDefaults &defaults)
    : m_storage(defaults, storageKey)
{
    loadExcludedApps();
    m_storage.onChangedElsewhere(this, [this] { loadExcludedApps(); });
}

void ExcludedAppsManager::setExcludedApps(QList<MyApp> apps)
{
    emit aboutToChange();
    m_excludedApps = std::move(apps);
    emit changed();
}

bool ExcludedAppsManager::isExcluded(const QString &name) const
{
    return std::any_of(m_excludedApps.cbegin(), m_excludedApps.cend(),
                       [&](const MyApp &app) { return app.name == name; });
}

void ExcludedAppsManager::loadExcludedApps()
{
    setExcludedApps(m_storage.load<MyApp>());
}

void ExcludedAppsManager::saveExcludedApps()
{
    m_storage.save(m_excludedApps);
}

void ExcludedAppsManager::addExcludedApp(const QString &name)
{
    // The change is made on a copy, so the stored member changes in one step between the two
    // signals.
    QList<MyApp> apps = m_excludedApps;
    // A name already on the list is added again, under a fresh id.
    apps.append(MyApp{QUuid::createUuid(), name});
    setExcludedApps(std::move(apps));
    saveExcludedApps();
}

void ExcludedAppsManager::removeExcludedApp(const QUuid &id)
{
    QList<MyApp> apps = m_excludedApps;
    apps.removeIf([&](const MyApp &app) { return app.id == id; });
    setExcludedApps(std::move(apps));
    saveExcludedApps();
}
