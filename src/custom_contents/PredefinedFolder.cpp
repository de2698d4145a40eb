/*
 * Builds the one-click folder list for the add-folder sheet from the platform's standard
 * locations. The locator is injected, so callers can pass their own lookup; the no-argument
 * overload uses the writable standard locations and the real home folder.
 */
#include "custom_contents/PredefinedFolder.h"

#include <QDir>

QList<PredefinedFolder> PredefinedFolder::standard(const Locate &locate, const QString &homePath)
{
    const struct {
        const char *name;
        QStandardPaths::StandardLocation location;
        const char *icon;
    } folders[] = {
        {"Documents", QStandardPaths::DocumentsLocation, "doc.text"},
        {"Downloads", QStandardPaths::DownloadLocation, "arrow.down.circle.fill"},
        {"Desktop", QStandardPaths::DesktopLocation, "desktopcomputer"},
    };
    // Both sides are cleaned before comparing, so "/home/a/" and "/home/a" count as the same
    // folder.
    const QString home = QDir::cleanPath(homePath);
    QList<PredefinedFolder> result;
    for (const auto &folder : folders) {
        const QString path = locate(folder.location);
        // An empty path or one equal to home means the platform has no distinct folder there, and
        // the entry is skipped.
        if (path.isEmpty() || QDir::cleanPath(path) == home)
            continue;
        result.append(
            {QString::fromLatin1(folder.name), path, QStringLiteral("Blue"), QString::fromLatin1(folder.icon)});
    }
    return result;
}

QList<PredefinedFolder> PredefinedFolder::standard()
{
    return standard(&QStandardPaths::writableLocation, QDir::homePath());
}
