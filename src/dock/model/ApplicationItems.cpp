/*
 * Turns the pinned and running applications into dock rows, marking each row's running, frontmost,
 * hidden and pinned state. It inserts the open-apps divider after the last pinned row when the
 * settings allow it. appsToShowInDock supplies the rows and their order; items() reads the
 * workspace once per call and matches every row against that one snapshot. Changes of the included
 * and excluded stores and of the selected-icon setting are passed on as changed().
 */
#include "dock/model/ApplicationItems.h"

#include "items/ExcludedAppsManager.h"
#include "items/IncludedAppsManager.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Workspace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>

namespace {

// The program's own item shows the program's icon, which follows the icon
// chosen in the settings at once; the workspace and a pinned entry may still
// hold the one it had before.
void showOwnIcon(QList<AppInfo> &items, const QList<RunningApplication> &running)
{
    const QIcon own = QGuiApplication::windowIcon();
    // No window icon set leaves every item's icon as it was supplied.
    if (own.isNull())
        return;
    for (AppInfo &item : items) {
        if (item.isSpacer)
            continue;
        const std::optional<RunningApplication> app = runningAppMatchingAppInfo(running, item);
        // Identified by process id, so only the row matched to this very process gets the icon.
        if (app && app->processId == QCoreApplication::applicationPid())
            item.icon = own;
    }
}

bool isFrontmost(const std::optional<RunningApplication> &frontmost, const AppInfo &item)
{
    // Compares localized names rather than using runningAppMatchingAppInfo: a frontmost
    // application without a localized name marks no row, and every row with that name is marked.
    return frontmost && frontmost->localizedName && *frontmost->localizedName == item.name;
}

} // namespace

ApplicationItems::ApplicationItems(const DockSources &sources, QObject *parent)
    : DockItemSource(parent), m_sources(sources)
{
    // The store signals are forwarded directly; a join that lists this source batches them into
    // one refresh.
    for (ItemStore *store : std::initializer_list<ItemStore *>{&sources.included, &sources.excluded})
        connect(store, &ItemStore::changed, this, &DockItemSource::changed);
    // The program's own item shows the icon chosen for the program.
    Setting<QString>(Keys::selectedAppIcon, sources.defaults).onChanged(this, [this] { emit changed(); });
}

QStringList ApplicationItems::runningNames() const
{
    QStringList names;
    for (const AppInfo &info : runningAppInfos(m_sources))
        names.append(info.name);
    return names;
}

QList<DockItem> ApplicationItems::items() const
{
    UserDefaults &defaults = m_sources.defaults;
    const QList<RunningApplication> running = m_sources.workspace.runningApplications();
    const std::optional<RunningApplication> frontmost = m_sources.workspace.frontmostApplication();
    QList<AppInfo> apps = appsToShowInDock(m_sources);
    showOwnIcon(apps, running);

    QSet<QString> pinnedKeys;
    for (const MyIncludedApps &entry : m_sources.included.includedApps())
        pinnedKeys.insert(itemKey(entry));
    // Pinned means a key found among the included entries' itemKey values; spacers always count as
    // pinned.
    const auto pinned = [&pinnedKeys](const AppInfo &info) { return info.isSpacer || pinnedKeys.contains(info.key); };
    std::optional<qsizetype> lastPinned;
    // Scans backward and stops at the first hit: rows [A pinned, Spacer, B running] give
    // lastPinned 1, so the divider follows the spacer.
    for (qsizetype i = apps.size() - 1; i >= 0 && !lastPinned; --i) {
        if (pinned(apps[i]))
            lastPinned = i;
    }
    // No pinned row means no divider; it also needs the separate-with-divider setting on and the
    // only-persistent setting off.
    const bool divider = lastPinned
        && Setting<bool>(Keys::customDockSeparatePersistentAndOpenAppsWithDivider, defaults).value()
        && !Setting<bool>(Keys::customDockOnlyShowPersistentApps, defaults).value();

    QList<DockItem> items;
    for (qsizetype i = 0; i < apps.size(); ++i) {
        const AppInfo &info = apps[i];
        DockItem item;
        // Occurrence starts at 0; DockItemJoin renumbers duplicates when it joins sources.
        item.id = {info.isSpacer ? DockItemKind::Spacer : DockItemKind::Application, info.key, 0};
        item.name = info.name;
        item.icon = info.icon;
        item.path = info.filePath;
        item.bundleIdentifier = info.bundleIdentifier;
        // Matched against the snapshot read at the top, so running and hidden agree within one
        // call.
        const std::optional<RunningApplication> app = runningAppMatchingAppInfo(running, info);
        item.running = app.has_value();
        item.frontmost = isFrontmost(frontmost, info);
        item.hidden = app && app->hidden;
        item.pinned = pinned(info);
        items.append(item);
        if (divider && i == *lastPinned)
            items.append(DockItem::divider(DockItem::openAppsDivider));
    }
    return items;
}
