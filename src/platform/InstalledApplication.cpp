/*
 * Lists installed applications from .desktop files. Each folder is searched with its subfolders,
 * and each file gets its desktop-file id. The first file seen with an id wins, entries marked
 * NoDisplay are dropped, and the rest are sorted by name without regard to case.
 */
#include "platform/InstalledApplication.h"

#include "platform/IconTheme.h"
#include "platform/x11/DesktopEntries.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// NoDisplay=true in the [Desktop Entry] group: an entry that only exists to
// open files or URLs, kept out of menus.
bool noDisplay(const QString &path)
{
    // Only the [Desktop Entry] group is scanned, and the next group header ends the search. A file
    // that cannot be opened counts as shown.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[')) {
            if (inEntry)
                return false;
            inEntry = line == "[Desktop Entry]";
        } else if (inEntry && line.startsWith("NoDisplay")) {
            const qsizetype equals = line.indexOf('=');
            // The key must be exactly NoDisplay, so a key that merely starts with it, such as one
            // with a [locale] suffix, is skipped.
            if (equals > 0 && line.left(equals).trimmed() == "NoDisplay")
                return line.mid(equals + 1).trimmed() == "true";
        }
    }
    return false;
}

QIcon iconNamed(const QString &icon)
{
    if (icon.isEmpty())
        return {};
    IconTheme::ensureLoaded();
    // An absolute path loads that file; any other value is looked up as a name in the theme, which
    // is made ready first.
    return QFileInfo(icon).isAbsolute() ? QIcon(icon) : QIcon::fromTheme(icon);
}

} // namespace

QList<InstalledApplication> InstalledApplication::inFolders(const QStringList &folders)
{
    QList<InstalledApplication> applications;
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QDir root(folder);
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The desktop-file id: the path below the folder with "/" as "-".
            QString id = root.relativeFilePath(path);
            id.chop(int(qstrlen(".desktop")));
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            // Earlier folders win: a later file with the same id is skipped even when the earlier
            // one was unreadable or hidden.
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const std::optional<DesktopEntry> entry = DesktopEntry::read(path, id);
            if (!entry || noDisplay(path))
                continue;
            applications.append({entry->name, entry->id, entry->path, iconNamed(entry->icon)});
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps scan order among names that the collator ranks equal.
    std::stable_sort(
        applications.begin(), applications.end(), [&](const InstalledApplication &a, const InstalledApplication &b) {
            return collator.compare(a.name, b.name) < 0;
        });
    return applications;
}

QList<InstalledApplication> InstalledApplication::all()
{
    // The order of the standard folders decides which file wins for a repeated id.
    return inFolders(DesktopEntries::standardFolders());
}
