#pragma once

#include "platform/xdg/DesktopEntry.h"
#include "platform/xdg/WindowIdentity.h"

#include <QList>
#include <QStringList>

#include <optional>

// The desktop entries installed in the application folders, read once and
// again when a lookup misses or after reload(). An entry larger than any real
// one is skipped, with a line saying so.
class DesktopEntries {
public:
    static constexpr qint64 maximumEntrySize = 1024 * 1024;

    // The XDG application folders, the user's first so that it overrides.
    static QStringList standardFolders();

    explicit DesktopEntries(QStringList folders = standardFolders());

    // Every entry, an id of an earlier folder hiding the same id in later ones.
    const QList<DesktopEntry> &all() { return entries(false); }
    std::optional<DesktopEntry> byId(const QString &id);
    std::optional<DesktopEntry> byPath(const QString &path);
    // The entry of the window among the available ones: the one that names
    // it most closely (see WindowIdentity).
    std::optional<DesktopEntry> forWindow(const WindowIdentity &window);
    const QStringList &folders() const { return m_folders; }
    // The folders changed: the next lookup reads them again.
    void reload() { m_loaded = false; }

private:
    const QList<DesktopEntry> &entries(bool reload);
    template <typename Predicate>
    std::optional<DesktopEntry> find(Predicate matches);

    QStringList m_folders;
    QList<DesktopEntry> m_entries;
    bool m_loaded = false;
};
