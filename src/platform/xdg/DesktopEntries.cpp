/*
 * Keeps one cached list of application entries read from an ordered list of folders and answers
 * lookups by id, file path and window from it. entries() scans each folder and its subfolders for
 * *.desktop files and derives each file's id. The first folder that holds an id hides that id in
 * later folders. reload() only clears the loaded flag, so the scan happens on the next lookup.
 */
#include "platform/xdg/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <iostream>

namespace {

bool readable(const QFileInfo &file)
{
    // The size is checked before anything is read, so a huge file costs only this line of output.
    if (file.size() <= DesktopEntries::maximumEntrySize)
        return true;
    std::cout << "Skipped " << file.filePath().toStdString() << ": a desktop entry larger than 1 MiB" << std::endl;
    return false;
}

} // namespace

QStringList DesktopEntries::standardFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

DesktopEntries::DesktopEntries(QStringList folders)
    : m_folders(std::move(folders))
{
}

const QList<DesktopEntry> &DesktopEntries::entries(bool reload)
{
    if (m_loaded && !reload)
        return m_entries;
    // The flag is set before scanning, so a scan that finds nothing still counts as loaded until
    // reload().
    m_loaded = true;
    m_entries.clear();
    QSet<QString> seen;
    for (const QString &folder : m_folders) {
        const QDir root(folder);
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The desktop-file id: the path below the folder with "/" as "-".
            QString id = root.relativeFilePath(path);
            // For example, "kde/org.ex.Ed.desktop" below the folder becomes "kde/org.ex.Ed" and
            // then the id "kde-org.ex.Ed".
            id.chop(int(qstrlen(".desktop")));
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            // The id is marked as seen before the file is read, so an oversized, Hidden or
            // non-application file still hides the same id in later folders.
            if (seen.contains(id))
                continue;
            seen.insert(id);
            if (!readable(it.fileInfo()))
                continue;
            if (auto entry = DesktopEntry::read(path, id))
                m_entries << *entry;
        }
    }
    return m_entries;
}

template <typename Predicate>
std::optional<DesktopEntry> DesktopEntries::find(Predicate matches)
{
    // The cached list is searched first, and only a miss triggers one full rescan, so every lookup
    // that never matches pays for a scan.
    for (bool reload : {false, true}) {
        for (const DesktopEntry &entry : entries(reload)) {
            if (matches(entry))
                return entry;
        }
    }
    return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntries::byId(const QString &id)
{
    return find([&](const DesktopEntry &entry) { return entry.id == id; });
}

std::optional<DesktopEntry> DesktopEntries::byPath(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // A path that does not exist has an empty canonical path and is refused here.
    if (canonical.isEmpty())
        return std::nullopt;
    for (const DesktopEntry &entry : entries(false)) {
        // Comparing canonical paths lets a symlink or a path with ".." find the entry it points
        // to.
        if (QFileInfo(entry.path).canonicalFilePath() == canonical)
            return entry;
    }
    // An entry outside the application folders is still an application.
    if (!readable(QFileInfo(path)))
        return std::nullopt;
    // Outside the folders the id is the name up to the last dot, so "/tmp/a.b.desktop" gets "a.b".
    return DesktopEntry::read(path, QFileInfo(path).completeBaseName());
}

std::optional<DesktopEntry> DesktopEntries::forWindow(const WindowIdentity &window)
{
    const QStringList desktops = DesktopEntry::currentDesktops();
    // Unlike byId, a miss here does not rescan the folders.
    const QList<DesktopEntry> &all = entries(false);
    const std::optional<qsizetype> match
        = window.matchIn(all, [&desktops](const DesktopEntry &entry) { return entry.isAvailable(desktops); });
    return match ? std::optional(all.at(*match)) : std::nullopt;
}
