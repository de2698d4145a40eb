#pragma once

#include "items/ItemStore.h"
#include "items/MyIncludedApps.h"
#include "items/StoredList.h"

#include <QByteArray>
#include <QList>

class AppIconCache;
class UserDefaults;
class Workspace;

// The pinned dock entries, kept under "includedApps", and their icon files in
// ".vantrel/icons" of the home folder.
class IncludedAppsManager : public ItemStore {
    Q_OBJECT
public:
    // The user-defaults key of the list.
    static inline const QString storageKey = QStringLiteral("includedApps");

    IncludedAppsManager(UserDefaults &defaults, Workspace &workspace, AppIconCache &iconCache,
                        QString homePath);

    const QList<MyIncludedApps> &includedApps() const { return m_includedApps; }
    // Replaces the list (a removal, a new order); call saveIncludedApps() after.
    void setIncludedApps(QList<MyIncludedApps> apps);

    void loadIncludedApps();
    void saveIncludedApps();
    // Writes the icon file first (see saveAppIcon()), then adds the entry with it.
    void addIncludedApp(const QString &name, const std::optional<QString> &bundleIdentifier = std::nullopt,
                        const std::optional<QString> &filePath = std::nullopt,
                        const std::optional<QByteArray> &iconData = std::nullopt);
    // The same with an icon file already written.
    void addIncludedAppWithIconFile(const QString &name, const std::optional<QString> &bundleIdentifier,
        const std::optional<QString> &filePath, const std::optional<QString> &iconPath);
    // Adds a spacer at the end and saves.
    void addSpacer();
    // Without new icon bytes the entry keeps its icon file; nothing is written
    // for an entry that is no longer listed.
    void updateIncludedApp(const MyIncludedApps &entry, const QString &newName,
                           const std::optional<QByteArray> &newIconData = std::nullopt);
    // The same with the entry's icon file from now on, already written.
    void updateIncludedAppWithIconFile(
        const MyIncludedApps &entry, const QString &newName, const std::optional<QString> &iconPath);
    // Removes every entry with this id and saves.
    void removeIncludedApp(const QUuid &id);

    // Writes the icon file of the entry named `name`; its absolute path, or
    // nothing when it could not be written.
    std::optional<QString> saveAppIcon(const QByteArray &iconData, const QString &name);

private:
    void append(MyIncludedApps entry);
    // The listed entry with this id, or null.
    const MyIncludedApps *findIncludedApp(const QUuid &id) const;

    StoredList m_storage;
    Workspace &m_workspace;
    AppIconCache &m_iconCache;
    QString m_homePath;
    QList<MyIncludedApps> m_includedApps;
};
