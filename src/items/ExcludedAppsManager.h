#pragma once

#include "items/ItemStore.h"
#include "items/MyApp.h"
#include "items/StoredList.h"

#include <QList>

class UserDefaults;

// The applications hidden from the dock for good, kept under "excludedApps".
class ExcludedAppsManager : public ItemStore {
    Q_OBJECT
public:
    // The user-defaults key of the list.
    static inline const QString storageKey = QStringLiteral("excludedApps");

    explicit ExcludedAppsManager(UserDefaults &defaults);

    const QList<MyApp> &excludedApps() const { return m_excludedApps; }
    // Replaces the list; call saveExcludedApps() after.
    void setExcludedApps(QList<MyApp> apps);
    // Whether an application of exactly this name is hidden.
    bool isExcluded(const QString &name) const;

    void loadExcludedApps();
    void saveExcludedApps();
    void addExcludedApp(const QString &name);
    // Removes every record with this id and saves.
    void removeExcludedApp(const QUuid &id);

private:
    StoredList m_storage;
    QList<MyApp> m_excludedApps;
};
