/*
 * Lists the applications that menus would show, built from the entries of given folders and
 * filtered by NoDisplay and availability on the current desktops.
 */
#include "platform/xdg/InstalledApplication.h"

#include "platform/look/IconTheme.h"
#include "platform/xdg/DesktopEntries.h"

#include <QCollator>

#include <algorithm>

QList<InstalledApplication> InstalledApplication::inFolders(const QStringList &folders)
{
    DesktopEntries entries(folders);
    QList<InstalledApplication> applications;
    const QStringList desktops = DesktopEntry::currentDesktops();
    for (const DesktopEntry &entry : entries.all()) {
        if (!entry.noDisplay && entry.isAvailable(desktops))
            applications.append({entry.name, entry.id, entry.path, IconTheme::iconFor(entry.icon)});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable, case-insensitive collation keeps entries with equal names in the order they were
    // scanned.
    std::stable_sort(
        applications.begin(), applications.end(), [&](const InstalledApplication &a, const InstalledApplication &b) {
            return collator.compare(a.name, b.name) < 0;
        });
    return applications;
}

QList<InstalledApplication> InstalledApplication::all()
{
    return inFolders(DesktopEntries::standardFolders());
}
