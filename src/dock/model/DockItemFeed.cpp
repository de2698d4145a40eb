#include "dock/model/DockItemFeed.h"

#include "dock/model/DockSettingsWatcher.h"
#include "dock/model/DockShelf.h"
#include "dock/model/FileShelf.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Workspace.h"
#include "platform/time/WakeableTick.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <chrono>
#include <iostream>

using namespace std::chrono_literals;

namespace {

template <typename T>
T read(UserDefaults &defaults, const SettingKey<T> &key)
{
    return Setting<T>(key, defaults).value();
}

// The program's own item shows the program's icon, which follows the icon
// chosen in the settings at once; the workspace and a pinned entry may still
// hold the one it had before.
void showOwnIcon(QList<AppInfo> &items, const QList<RunningApplication> &running)
{
    const QIcon own = QGuiApplication::windowIcon();
    if (own.isNull())
        return;
    for (AppInfo &item : items) {
        if (item.isSpacer)
            continue;
        const std::optional<RunningApplication> app = runningAppMatchingAppInfo(running, item);
        if (app && app->processId == QCoreApplication::applicationPid())
            item.icon = own;
    }
}

bool isFrontmost(const std::optional<RunningApplication> &frontmost, const AppInfo &item)
{
    return frontmost && frontmost->localizedName && *frontmost->localizedName == item.name;
}

// The rows in order; equal items (a file dropped twice) count their occurrences.
class ItemList {
public:
    void add(DockItem item)
    {
        item.id.occurrence = m_occurrences[DockItemId{item.id.kind, item.id.key, 0}]++;
        m_items.append(std::move(item));
    }
    void addDivider(const QString &group)
    {
        DockItem divider;
        divider.id = {DockItemKind::Divider, group, 0};
        add(divider);
    }
    const QList<DockItem> &items() const { return m_items; }

private:
    QList<DockItem> m_items;
    QHash<DockItemId, int> m_occurrences;
};

} // namespace

DockItemFeed::DockItemFeed(const DockSources &sources, FolderManager &folders, DockShelf &shelf,
                           Scheduler *scheduler, QObject *parent)
    : QObject(parent), m_sources(sources), m_folders(folders), m_shelf(shelf), m_model(this)
{
    // The settings that choose the items: their order, the divider, the trash can.
    connect(&DockSettingsWatcher::of(sources.defaults), &DockSettingsWatcher::changed, this,
            [this](Keys::DockEffects effects) {
                if (effects & Keys::DockEffect::Rows)
                    refresh();
            });
    // The program's own item shows the icon chosen for the program.
    Setting<QString>(Keys::selectedAppIcon, sources.defaults).onChanged(this, [this] { scheduleRefresh(); });
    if (scheduler) {
        m_tick = new WakeableTick(*scheduler, 1s, [this] { refreshRunningApps(); }, this);
        connect(&sources.workspace, &Workspace::applicationsChanged, m_tick, &WakeableTick::wake);
        // The first look is a second after creation.
        m_tick->wake();
    }
    // A stored list changes the items at once; the running applications the
    // dock shows are looked at again with the next tick.
    for (ItemStore *store : std::initializer_list<ItemStore *>{&sources.included, &sources.excluded, &folders}) {
        connect(store, &ItemStore::changed, this, &DockItemFeed::scheduleRefresh);
        if (m_tick)
            connect(store, &ItemStore::changed, m_tick, &WakeableTick::wake);
    }
    connect(&shelf, &DockShelf::changed, this, &DockItemFeed::scheduleRefresh);
    refresh();
}

DockItemFeed::~DockItemFeed() = default;

void DockItemFeed::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // Several changes in one turn of the event loop (a preset, an import) refresh once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_refreshPending)
                refresh();
        },
        Qt::QueuedConnection);
}

void DockItemFeed::refreshRunningApps()
{
    QStringList names;
    for (const AppInfo &info : runningAppInfos(m_sources))
        names.append(info.name);
    if (names != m_previousRunningApps)
        std::cout << "Apps updated!" << std::endl;
    m_previousRunningApps = names;
    refresh();
}

void DockItemFeed::refresh()
{
    m_refreshPending = false;
    UserDefaults &defaults = m_sources.defaults;
    const QList<RunningApplication> running = m_sources.workspace.runningApplications();
    const std::optional<RunningApplication> frontmost = m_sources.workspace.frontmostApplication();
    QList<AppInfo> apps = appsToShowInDock(m_sources);
    showOwnIcon(apps, running);

    QSet<QString> pinnedKeys;
    for (const MyIncludedApps &entry : m_sources.included.includedApps())
        pinnedKeys.insert(itemKey(entry));
    const auto pinned = [&pinnedKeys](const AppInfo &info) { return info.isSpacer || pinnedKeys.contains(info.key); };
    std::optional<qsizetype> lastPinned;
    for (qsizetype i = apps.size() - 1; i >= 0 && !lastPinned; --i) {
        if (pinned(apps[i]))
            lastPinned = i;
    }
    const bool divider = lastPinned && read(defaults, Keys::customDockSeparatePersistentAndOpenAppsWithDivider)
        && !read(defaults, Keys::customDockOnlyShowPersistentApps);

    ItemList list;
    for (qsizetype i = 0; i < apps.size(); ++i) {
        const AppInfo &info = apps[i];
        DockItem item;
        item.id = {info.isSpacer ? DockItemKind::Spacer : DockItemKind::Application, info.key, 0};
        item.name = info.name;
        item.icon = info.icon;
        item.path = info.filePath;
        item.bundleIdentifier = info.bundleIdentifier;
        const std::optional<RunningApplication> app = runningAppMatchingAppInfo(running, info);
        item.running = app.has_value();
        item.frontmost = isFrontmost(frontmost, info);
        item.hidden = app && app->hidden;
        item.pinned = pinned(info);
        list.add(item);
        if (divider && i == *lastPinned)
            list.addDivider(DockItem::openAppsDivider);
    }

    if (read(defaults, Keys::customDockShowTrash)) {
        DockItem trash;
        trash.id = {DockItemKind::Trash, {}, 0};
        list.add(trash);
    }
    const QList<Folder> folders = m_folders.folders();
    if (!folders.isEmpty())
        list.addDivider(QStringLiteral("folders"));
    for (const Folder &folder : folders) {
        DockItem item;
        item.id = {DockItemKind::Folder, folder.id.toString(), 0};
        item.name = folder.name;
        item.path = folder.path;
        item.folder = folder;
        list.add(item);
    }
    const QList<QUrl> shelf = m_shelf.files();
    if (!shelf.isEmpty())
        list.addDivider(QStringLiteral("shelf"));
    // The row holds the first files; the rest wait on the shelf.
    for (const QUrl &file : shelf.first(std::min<qsizetype>(shelf.size(), FileShelf::shownFilesLimit))) {
        DockItem item;
        item.id = {DockItemKind::ShelfFile, file.toString(), 0};
        item.path = file.toString();
        list.add(item);
    }
    m_model.reload(list.items());
}
