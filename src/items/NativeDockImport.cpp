/*
 * Imports the system Dock's pinned applications into the pinned entries. The preference file is
 * read as a property list, and its persistent-apps array must hold only dictionaries. Each tile
 * must yield a label, a bundle identifier and a file URL text; tiles missing any of these, or with
 * an unusable URL, are skipped without a message. Each remaining tile whose path exists and whose
 * label no entry already has is added through addIncludedApp(), and progress is printed to
 * standard output.
 */
#include "items/NativeDockImport.h"

#include "items/IncludedAppsManager.h"
#include "platform/propertylist/PropertyList.h"
#include "platform/system/ShellRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <iostream>
#include <optional>

namespace {

void printImport(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

template <typename T>
std::optional<T> valueOf(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // The exact stored type is required, with no conversion: a number where a string is expected
    // gives nothing.
    if (value.typeId() != QMetaType::fromType<T>().id())
        return std::nullopt;
    return value.value<T>();
}

struct PinnedTile {
    QString label;
    QString bundleIdentifier;
    QString urlText;
};

std::optional<PinnedTile> pinnedTile(const QVariantMap &tile)
{
    const auto data = valueOf<QVariantMap>(tile, QStringLiteral("tile-data"));
    if (!data)
        return std::nullopt;
    const auto label = valueOf<QString>(*data, QStringLiteral("file-label"));
    const auto bundleIdentifier = valueOf<QString>(*data, QStringLiteral("bundle-identifier"));
    const auto fileData = valueOf<QVariantMap>(*data, QStringLiteral("file-data"));
    if (!label || !bundleIdentifier || !fileData)
        return std::nullopt;
    const auto urlText = valueOf<QString>(*fileData, QStringLiteral("_CFURLString"));
    if (!urlText)
        return std::nullopt;
    return PinnedTile{*label, *bundleIdentifier, *urlText};
}

// The file path of a URL text as the Dock writes it ("file:///Applications/Safari.app/"):
// escapes decoded, no trailing "/".
std::optional<QString> filePathOf(const QString &urlText)
{
    const QUrl url(urlText, QUrl::StrictMode);
    // An empty text is ruled out separately from the validity check.
    if (!url.isValid() || urlText.isEmpty())
        return std::nullopt;
    QString path = url.path(QUrl::FullyDecoded);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QString nativeDockPreferencesPath()
{
    return QDir::homePath() + QStringLiteral("/Library/Preferences/com.apple.dock.plist");
}

void importPinnedAppsFromNativeDock(IncludedAppsManager &included, ShellRunner &shell)
{
    // A read through the defaults tool first brings the file up to date with
    // the desktop's dock, whose pinned items are the ones to import.
    using namespace std::chrono_literals;
    // The command's output and result are not used; it is given at most five seconds.
    shell.runShellCommand(QStringLiteral("defaults read com.apple.dock persistent-apps"), 5s);
    importPinnedAppsFromNativeDock(nativeDockPreferencesPath(), included);
}

void importPinnedAppsFromNativeDock(const QString &preferencesPath, IncludedAppsManager &included)
{
    const std::optional<QVariant> contents = PropertyList::readFile(preferencesPath);
    // An unreadable file or a top level other than a dictionary stops the import with a message
    // and adds nothing.
    if (!contents || contents->typeId() != QMetaType::QVariantMap) {
        printImport(QStringLiteral("Could not read Dock preferences."));
        return;
    }
    const auto tiles = valueOf<QVariantList>(contents->toMap(), QStringLiteral("persistent-apps"));
    // A missing or wrongly typed array, or a single non-dictionary element, rejects the whole
    // import.
    const bool allDictionaries = tiles && std::all_of(tiles->cbegin(), tiles->cend(), [](const QVariant &tile) {
        return tile.typeId() == QMetaType::QVariantMap;
    });
    if (!allDictionaries) {
        printImport(QStringLiteral("Could not find persistent apps in Dock preferences."));
        return;
    }

    for (const QVariant &element : *tiles) {
        const std::optional<PinnedTile> tile = pinnedTile(element.toMap());
        if (!tile)
            continue;
        const std::optional<QString> path = filePathOf(tile->urlText);
        if (!path)
            continue;
        printImport(QStringLiteral("Original URL string: ") + tile->urlText);
        printImport(QStringLiteral("Converted file path: ") + *path);
        // A tile of an application this system does not have (another system's
        // dock file) would be an item that opens nothing.
        if (!QFileInfo::exists(*path)) {
            printImport(tile->label + QStringLiteral(" is not installed here; skipped."));
            continue;
        }
        // The list is read afresh for each tile, so a label added earlier in this loop counts too,
        // and two tiles with one label give one entry.
        const QList<MyIncludedApps> &pinned = included.includedApps();
        const bool known = std::any_of(pinned.cbegin(), pinned.cend(),
                                       [&](const MyIncludedApps &entry) { return entry.name == tile->label; });
        if (!known)
            included.addIncludedApp(tile->label, tile->bundleIdentifier, *path);
    }
    // This is printed even when nothing was added.
    printImport(QStringLiteral("Successfully added fixed Dock apps to Vantrel."));
}
