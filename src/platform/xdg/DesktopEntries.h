#pragma once

#include "platform/xdg/DesktopEntry.h"

#include <QList>
#include <QStringList>

#include <optional>

// The desktop entries installed in the application folders, read once and
// again when a lookup misses.
class DesktopEntries {
public:
    // The XDG application folders, the user's first so that it overrides.
    static QStringList standardFolders();

    explicit DesktopEntries(QStringList folders = standardFolders());

    // Every entry, an id of an earlier folder hiding the same id in later ones.
    const QList<DesktopEntry> &all() { return entries(false); }
    std::optional<DesktopEntry> byId(const QString &id);
    std::optional<DesktopEntry> byPath(const QString &path);
    // The entry of a window with this WM_CLASS instance and class among the
    // available ones: the one that names the window most closely, by
    // StartupWMClass or id, the class counting before the instance.
    std::optional<DesktopEntry> forWindowClass(const QString &instance, const QString &windowClass);

private:
    const QList<DesktopEntry> &entries(bool reload);
    template <typename Predicate>
    std::optional<DesktopEntry> find(Predicate matches);

    QStringList m_folders;
    QList<DesktopEntry> m_entries;
    bool m_loaded = false;
};
