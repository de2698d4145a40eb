/*
 * Carries out a click on a dock item and the reveal command against the workspace. openDockItem
 * takes the first path that applies: a website identifier opens a URL; a held Option key hides the
 * matching running application; the name Finder relaunches it; a running application is launched
 * again or activated; anything else falls to openPinnedApp, which finds the pinned entry by name
 * and opens it from its file path or bundle identifier. revealAppInFinder prefers a running
 * application's bundle path and otherwise searches the application folders. Progress and failures
 * are printed to standard output.
 */
#include "items/DockItemActions.h"

#include "items/DockApplications.h"
#include "items/IncludedAppsManager.h"
#include "platform/desktop/ModifierKeys.h"
#include "platform/desktop/Workspace.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <iostream>

namespace {

void print(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

void openWebsite(const AppInfo &item, Workspace &workspace)
{
    if (!item.filePath || item.filePath->isEmpty()) {
        print(QStringLiteral("Error: filePath is nil or empty"));
        return;
    }
    const QString &text = *item.filePath;
    // Text that is not a strict URL, such as one containing a space, is opened as a local file
    // path instead.
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        workspace.openUrl(QUrl::fromLocalFile(text));
        return;
    }
    if (url.scheme().isEmpty()) {
        const QUrl secure(QStringLiteral("https://") + text, QUrl::StrictMode);
        if (secure.isValid())
            url = secure;
    }
    workspace.openUrl(url);
}

void openPinnedApp(const AppInfo &item, const DockItemServices &services)
{
    const QList<MyIncludedApps> &pinned = services.included.includedApps();
    // Pinned entries are matched by name only, and the first one with that name is used.
    const auto entry = std::find_if(pinned.cbegin(), pinned.cend(),
                                    [&](const MyIncludedApps &app) { return app.name == item.name; });
    if (entry == pinned.cend()) {
        print(QStringLiteral("App ") + item.name + QStringLiteral(" not found in IncludedAppsManager."));
        return;
    }
    // A file path is used only when it exists on disk. The launch result arrives later through the
    // callback, which holds its own copy of the path.
    if (!entry->filePath.isEmpty() && QFileInfo::exists(entry->filePath)) {
        const QString path = entry->filePath;
        print(QStringLiteral("Opening app using file path: ") + path);
        services.workspace.openApplication(path, [path](const QString &error) { handleAppLaunchResult(path, error); });
    } else if (!entry->bundleIdentifier.isEmpty()) {
        print(QStringLiteral("Opening app using bundle identifier: ") + entry->bundleIdentifier);
        if (!services.workspace.launch(entry->bundleIdentifier))
            print(QStringLiteral("Failed to open app with bundle identifier: ") + entry->bundleIdentifier);
    } else {
        print(QStringLiteral("Unable to open app: ") + item.name
              + QStringLiteral(". Valid file path or bundle identifier not found."));
    }
}

// The first entry below `folder`, depth first, whose path relative to it
// contains `wanted`.
std::optional<QString> findBelow(const QString &folder, const QString &wanted)
{
    const QDir root(folder);
    // A missing or unreadable folder gives nothing without being iterated.
    if (!root.exists() || !QFileInfo(folder).isReadable())
        return std::nullopt;
    // Hidden and system entries are included, and every subdirectory is searched. Hits come in the
    // iterator's order.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // This tests containment, not equality, so looking for "Editor.desktop" also finds
        // "sub/MyEditor.desktop".
        if (root.relativeFilePath(path).contains(wanted))
            return path;
    }
    return std::nullopt;
}

QStringList desktopApplicationFolders()
{
    // Standard locations put the user's folder first; an application
    // installed for everyone is found before a private copy of it.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // Moving the first location to the end puts the user's own folder after the system-wide ones.
    if (!folders.isEmpty())
        folders.move(0, folders.size() - 1);
    return folders;
}

} // namespace

DockItemServices DockItemServices::desktop(Workspace &workspace, IncludedAppsManager &included, ModifierKeys &modifiers)
{
    return DockItemServices{workspace, included, modifiers, desktopApplicationFolders()};
}

void openDockItem(const AppInfo &item, const DockItemServices &services)
{
    Workspace &workspace = services.workspace;
    // Websites are tested first, so holding Option never hides or launches anything for them.
    if (MyIncludedApps::isWebsiteIdentifier(item.bundleIdentifier)) {
        openWebsite(item, workspace);
        return;
    }
    // With Option held, the click only hides, and only an application that is running; a pinned
    // one that is not running is left closed.
    if (services.modifiers.currentFlags() & ModifierFlag::Option) {
        print(QStringLiteral("Option key held. Hiding ") + item.name + QStringLiteral("."));
        if (const auto app = runningAppMatchingAppInfo(workspace.runningApplications(), item))
            workspace.hide(*app);
        return;
    }
    // The name is compared case-insensitively, and before the running check, so Finder is always
    // reached through its identifier, running or not.
    if (item.name.toLower() == QStringLiteral("finder")) {
        print(QStringLiteral("Opening Finder at: /System/Library/CoreServices/Finder.app"));
        if (!workspace.launch(QStringLiteral("com.apple.finder")))
            print(QStringLiteral("Failed to relaunch Finder."));
        return;
    }
    // The running application is matched by exact name through runningAppMatchingAppInfo.
    if (const auto app = runningAppMatchingAppInfo(workspace.runningApplications(), item)) {
        print(QStringLiteral("App is already running: ") + item.name + QStringLiteral(". Forcing a new window."));
        // Launching a running application activates it; one without a desktop
        // entry cannot be launched, and is activated as it is: its windows
        // restored, raised and focused.
        if (!app->bundleIdentifier)
            workspace.activate(*app);
        else if (!workspace.launch(*app->bundleIdentifier))
            print(QStringLiteral("Failed to create a new window for app: ") + item.name + QStringLiteral("."));
        return;
    }
    openPinnedApp(item, services);
}

void revealAppInFinder(const QString &name, const DockItemServices &services)
{
    const QList<RunningApplication> running = services.workspace.runningApplications();
    const auto app = std::find_if(running.cbegin(), running.cend(),
                                  [&](const RunningApplication &candidate) { return candidate.localizedName == name; });
    // A running application without a bundle path falls through to the folder search.
    if (app != running.cend() && app->bundlePath) {
        services.workspace.revealInFileManager({*app->bundlePath});
        return;
    }
    const QString wanted = name + QStringLiteral(".desktop");
    // Folders are searched in the order the services list them, and the first folder holding a
    // match wins.
    for (const QString &folder : services.applicationFolders) {
        if (const auto path = findBelow(folder, wanted)) {
            services.workspace.revealInFileManager({*path});
            return;
        }
    }
    print(QStringLiteral("Unable to resolve the file path for app: ") + name + QStringLiteral("."));
}

void handleAppLaunchResult(const QString &filePath, const QString &error)
{
    // An empty error means the launch succeeded, and nothing is printed.
    if (!error.isEmpty())
        print(QStringLiteral("Failed to launch app at ") + filePath + QStringLiteral(": ") + error);
}
