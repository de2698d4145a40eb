#include "dock/view/DockAppList.h"

#include "dock/drawing/DockDivider.h"
#include "dock/drawing/OpenAppsIndicator.h"
#include "dock/geometry/DockGeometry.h"
#include "dock/icons/AppIconView.h"
#include "dock/model/DockRowSlots.h"
#include "dock/view/DockItemsRow.h"
#include "dock/view/DockScrollArea.h"
#include "items/AppIconCache.h"
#include "items/DockApplications.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "items/MyIncludedApps.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Workspace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <cmath>
#include <iostream>
#include <limits>
#include <utility>

namespace {

constexpr double sidePadding = 8.0;
// The platform's standard padding at the ends of a scrolling row.
constexpr double scrollEndPadding = 16.0;

// A size's extent along the dock.
double alongDock(const QSize &size, bool vertical)
{
    return vertical ? size.height() : size.width();
}

template <typename T>
T read(const DockViewServices &services, const SettingKey<T> &key)
{
    return Setting<T>(key, *services.defaults).value();
}

void showRunningState(AppIconView &icon, const AppInfo &item, const QList<RunningApplication> &running,
                      const std::optional<RunningApplication> &frontmost)
{
    const std::optional<RunningApplication> app = runningAppMatchingAppInfo(running, item);
    icon.setRunning(app.has_value());
    icon.setFrontmost(DockRowSlots::isFrontmost(frontmost, item));
    icon.setDimmed(app && app->hidden);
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

} // namespace

DockAppList::DockAppList(const DockViewServices &services, DockExtrasFactory &extras, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_extras(extras)
    , m_row(new DockItemsRow(this))
    , m_extrasRow(new DockItemsRow(this))
    , m_availableLength(std::numeric_limits<double>::infinity())
    , m_model(new DockItemModel(this))
{
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { dropWidgets(first, last); });
    // A changed folder (name, colour, symbol, path) is drawn anew.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                if (roles.contains(DockItemModel::FolderRole))
                    dropWidgets(first.row(), last.row());
            });
}

DockAppList::~DockAppList() = default;

QList<AppIconView *> DockAppList::appIcons() const
{
    QList<AppIconView *> icons;
    for (const DockItemsRow::Entry &entry : m_row->entries()) {
        if (auto *icon = qobject_cast<AppIconView *>(entry.widget))
            icons.append(icon);
    }
    return icons;
}

DockExtrasFactory::Context DockAppList::extrasContext() const
{
    DockExtrasFactory::Context context;
    context.services = m_services;
    context.iconSize = DockGeometry::boundedLength(read(m_services, Keys::customDockIconSize));
    context.hoverAnimation = read(m_services, Keys::customDockIconHoverAnimation);
    context.verticalMode = DockGeometry::isVertical(read(m_services, Keys::customDockPosition));
    return context;
}

void DockAppList::dropWidgets(int first, int last)
{
    for (int row = first; row <= last; ++row)
        delete m_widgets.take(m_model->item(row).id).data();
}

QWidget *DockAppList::appWidget(const AppInfo &item, const DockExtrasFactory::Context &context, QPointer<QWidget> &widget)
{
    if (DockRowSlots::isSpacer(item)) {
        if (!widget)
            widget = new QWidget(m_row);
        const QSizeF size(context.iconSize * 0.5, context.iconSize);
        widget->setFixedSize(DockGeometry::rowToScreen(size, context.verticalMode).toSize());
        return widget;
    }

    auto *icon = qobject_cast<AppIconView *>(widget.data());
    if (!icon) {
        icon = new AppIconView(m_services, m_row);
        widget = icon;
    }
    // An icon that stays may stand for a changed item (pinned now, another path).
    icon->setOnClick([openItem = m_services.openItem, item] {
        if (openItem)
            openItem(item);
    });
    icon->setContextMenuFactory([extras = &m_extras, item](QWidget *parent) {
        return extras->createAppContextMenu(item, parent);
    });
    icon->setAppIcon(item.icon);
    icon->setAppName(item.name);
    icon->setFilePath(item.filePath);
    icon->setSelectedAnimation(context.hoverAnimation);
    icon->setIconSize(context.iconSize);
    icon->setVerticalMode(context.verticalMode);
    return icon;
}

void DockAppList::rebuild()
{
    const DockSources sources{*m_services.workspace, *m_services.included, *m_services.excluded, *m_services.icons,
                              *m_services.defaults};
    const QList<RunningApplication> running = m_services.workspace->runningApplications();
    m_items = appsToShowInDock(sources);
    showOwnIcon(m_items, running);

    QSet<QString> pinnedNames;
    int pinnedSpacers = 0;
    for (const MyIncludedApps &entry : m_services.included->includedApps()) {
        if (entry.isSpacer())
            ++pinnedSpacers;
        else
            pinnedNames.insert(entry.name);
    }
    const QList<Folder> folders = m_services.folders->folders();
    const QList<QUrl> shelf = m_extras.shelfFiles();

    DockRowSlots::Input input;
    input.items = m_items;
    input.pinnedNames = pinnedNames;
    input.separatePersistentAndOpenApps = read(m_services, Keys::customDockSeparatePersistentAndOpenAppsWithDivider);
    input.onlyShowPersistentApps = read(m_services, Keys::customDockOnlyShowPersistentApps);
    input.showTrash = read(m_services, Keys::customDockShowTrash);
    input.folderCount = int(folders.size());
    input.shelfFileCount = int(shelf.size());
    const QList<DockRowSlots::Slot> itemSlots = DockRowSlots::itemSlots(input);
    const QList<DockRowSlots::Slot> extraSlots = DockRowSlots::extraSlots(input);
    const QList<DockRowSlots::Slot> rowSlots = itemSlots + extraSlots;

    const DockExtrasFactory::Context context = extrasContext();
    // The trash can and folders keep room for an indicator, as the application
    // icons have, so that they line up with them.
    const double indicatorRoomShift = [this] {
        if (!read(m_services, Keys::customDockOpenAppsIndicator))
            return 0.0;
        const double room = OpenAppsIndicator::thickness + OpenAppsIndicator::padding + 4;
        return read(m_services, Keys::customDockPosition) == QLatin1String("Right") ? room / 2 : -room / 2;
    }();

    using Kind = DockRowSlots::Slot::Kind;
    // Views made by the extras are made again when what they were made with changes.
    const ExtrasLook look{context.iconSize, context.hoverAnimation, context.verticalMode};
    QList<QPointer<QWidget>> dividers = std::exchange(m_dividers, {});
    if (look != m_extrasLook) {
        for (const DockItem &item : m_model->items()) {
            if (item.id.kind != DockItemKind::Application && item.id.kind != DockItemKind::Spacer)
                delete m_widgets.take(item.id).data();
        }
        for (const QPointer<QWidget> &widget : std::as_const(dividers))
            delete widget.data();
        dividers.clear();
        m_extrasLook = look;
    }

    const std::optional<RunningApplication> frontmost = m_services.workspace->frontmostApplication();

    // The items in row order, dividers left out; equal items count their occurrences.
    QList<DockItem> items;
    QHash<DockItemId, int> occurrences;
    const auto idOf = [&occurrences](DockItemKind kind, const QString &key) {
        return DockItemId{kind, key, occurrences[DockItemId{kind, key, 0}]++};
    };
    for (const DockRowSlots::Slot &slot : rowSlots) {
        DockItem item;
        switch (slot.kind) {
        case Kind::App:
        case Kind::Spacer: {
            const AppInfo &info = m_items[slot.index];
            const bool spacer = slot.kind == Kind::Spacer;
            // Keyed by what the item stands for, so a renamed item keeps its row.
            item.id = idOf(spacer ? DockItemKind::Spacer : DockItemKind::Application, info.key);
            item.name = info.name;
            item.icon = info.icon;
            item.path = info.filePath;
            item.bundleIdentifier = info.bundleIdentifier;
            const std::optional<RunningApplication> app = runningAppMatchingAppInfo(running, info);
            item.running = app.has_value();
            item.frontmost = DockRowSlots::isFrontmost(frontmost, info);
            item.hidden = app && app->hidden;
            item.pinned = spacer || pinnedNames.contains(info.name);
            break;
        }
        case Kind::Divider:
            continue;
        case Kind::Trash:
            item.id = idOf(DockItemKind::Trash, {});
            break;
        case Kind::Folder: {
            const Folder &folder = folders[slot.index];
            item.id = idOf(DockItemKind::Folder, folder.id.toString());
            item.name = folder.name;
            item.path = folder.path;
            item.folder = folder;
            break;
        }
        case Kind::ShelfFile:
            item.id = idOf(DockItemKind::ShelfFile, shelf[slot.index].toString());
            item.path = shelf[slot.index].toString();
            break;
        }
        items.append(item);
    }
    m_model->reload(items);

    QList<DockItemsRow::Entry> itemEntries;
    QList<DockItemsRow::Entry> extraEntries;
    int modelRow = 0;
    for (qsizetype i = 0; i < rowSlots.size(); ++i) {
        const DockRowSlots::Slot &slot = rowSlots[i];
        DockItemsRow::Entry entry;
        if (slot.kind == Kind::Divider) {
            entry.widget = dividers.isEmpty() ? nullptr : dividers.takeFirst().data();
            if (!entry.widget)
                entry.widget = new DockDivider(context.iconSize, context.verticalMode, this);
            m_dividers.append(entry.widget);
            entry.leadingPadding = entry.trailingPadding = sidePadding;
            (i < itemSlots.size() ? itemEntries : extraEntries).append(entry);
            continue;
        }
        const DockItem &item = m_model->item(modelRow++);
        QPointer<QWidget> &widget = m_widgets[item.id];
        const bool created = !widget;
        switch (slot.kind) {
        case Kind::App:
        case Kind::Spacer: {
            const AppInfo &info = m_items[slot.index];
            entry.widget = appWidget(info, context, widget);
            if (auto *icon = qobject_cast<AppIconView *>(entry.widget)) {
                icon->setRunning(item.running);
                icon->setFrontmost(item.frontmost);
                icon->setDimmed(item.hidden);
            }
            if (created) {
                m_spacerCount += pinnedSpacers;
                logDockItemAppearance(slot.index, info, item.running, item.frontmost);
            }
            break;
        }
        case Kind::Divider:
            break;
        case Kind::Trash:
            if (!widget)
                widget = m_extras.createTrashView(context, m_extrasRow);
            entry.widget = widget;
            entry.leadingPadding = entry.trailingPadding = sidePadding;
            entry.acrossShift = indicatorRoomShift;
            break;
        case Kind::Folder:
            if (!widget)
                widget = m_extras.createFolderView(*item.folder, context, m_extrasRow);
            entry.widget = widget;
            entry.leadingPadding = entry.trailingPadding = sidePadding;
            entry.acrossShift = indicatorRoomShift;
            break;
        case Kind::ShelfFile:
            if (!widget)
                widget = m_extras.createShelfFileView(shelf[slot.index], context, m_extrasRow);
            entry.widget = widget;
            break;
        }
        (i < itemSlots.size() ? itemEntries : extraEntries).append(entry);
    }
    for (const QPointer<QWidget> &widget : std::as_const(dividers))
        delete widget.data();

    // The rows drop the entries whose views are gone before they lay anything out again.
    m_row->setEntries(itemEntries);
    m_extrasRow->setEntries(extraEntries);
    const double spacing = DockGeometry::boundedLength(read(m_services, Keys::customDockAppSpacing));
    for (DockItemsRow *row : { m_row, m_extrasRow }) {
        row->setVertical(context.verticalMode);
        row->setSpacing(spacing);
    }
    m_row->setVisible(!itemEntries.isEmpty());
    m_extrasRow->setVisible(!extraEntries.isEmpty());
    updateScrolling();
    updateGeometry();
    placeRows();
}

void DockAppList::refreshRunningState()
{
    const QList<RunningApplication> running = m_services.workspace->runningApplications();
    const std::optional<RunningApplication> frontmost = m_services.workspace->frontmostApplication();
    for (AppIconView *icon : appIcons())
        showRunningState(*icon, AppInfo{icon->appName(), {}, {}, {}}, running, frontmost);
}

void DockAppList::setAvailableLength(double length)
{
    if (m_availableLength == length)
        return;
    m_availableLength = length;
    updateScrolling();
    placeRows();
}

bool DockAppList::isVertical() const
{
    return DockGeometry::isVertical(read(m_services, Keys::customDockPosition));
}

double DockAppList::lengthWith(double appsLength, bool vertical) const
{
    return appsLength + rowGap() + extrasLength(vertical);
}

// The extras row's length along the dock, none while it is empty.
double DockAppList::extrasLength(bool vertical) const
{
    return m_extrasRow->entries().isEmpty() ? 0.0 : alongDock(m_extrasRow->sizeHint(), vertical);
}

// Between the two rows while both have entries.
double DockAppList::rowGap() const
{
    return m_row->entries().isEmpty() || m_extrasRow->entries().isEmpty() ? 0.0 : m_row->spacing();
}

// Long lists always scroll; a shorter one only when the dock has no room for it.
void DockAppList::updateScrolling()
{
    const bool vertical = isVertical();
    // The applications' row is measured without the padding a scrolling row has at its ends.
    const bool scroll = !m_row->entries().isEmpty()
        && (DockRowSlots::scrolls(m_items)
            || lengthWith(alongDock(m_row->sizeHint(), vertical) - 2 * m_row->endPadding(), vertical)
                > m_availableLength);
    m_row->setEndPadding(scroll ? scrollEndPadding : 0);
    if (scroll == isScrolling()) {
        if (m_scrollArea)
            m_scrollArea->setVertical(vertical);
        return;
    }
    if (scroll) {
        m_scrollArea = new DockScrollArea(this);
        m_scrollArea->setVertical(vertical);
        m_scrollArea->setRow(m_row);
        m_scrollArea->show();
    } else {
        m_scrollArea->takeWidget();
        m_row->setParent(this);
        m_row->show();
        delete m_scrollArea;
        m_scrollArea = nullptr;
    }
    updateGeometry();
}

// The applications take what the trash can, folders and shelf leave them.
void DockAppList::placeRows()
{
    const bool vertical = isVertical();
    const double length = vertical ? height() : width();
    const double thickness = vertical ? width() : height();
    const double extras = extrasLength(vertical);
    const double gap = rowGap();
    const double appsLength = std::max(0.0, length - extras - gap);
    const auto rect = [vertical, thickness](double start, double along) {
        return (vertical ? QRectF(0, start, thickness, along) : QRectF(start, 0, along, thickness)).toRect();
    };
    QWidget *apps = m_scrollArea ? static_cast<QWidget *>(m_scrollArea) : m_row;
    apps->setGeometry(rect(0, appsLength));
    m_extrasRow->setGeometry(rect(appsLength + gap, extras));
}

QSize DockAppList::sizeHint() const
{
    const bool vertical = isVertical();
    const QSize apps = m_row->entries().isEmpty() ? QSize(0, 0) : m_row->sizeHint();
    const QSize extras = m_extrasRow->entries().isEmpty() ? QSize(0, 0) : m_extrasRow->sizeHint();
    const double length = alongDock(apps, vertical) + rowGap() + alongDock(extras, vertical);
    const int thickness = vertical ? std::max(apps.width(), extras.width()) : std::max(apps.height(), extras.height());
    const int along = int(std::ceil(length));
    return vertical ? QSize(thickness, along) : QSize(along, thickness);
}

bool DockAppList::event(QEvent *event)
{
    // A row grew or shrank (a revealed title, a new item).
    if (event->type() == QEvent::LayoutRequest) {
        updateScrolling();
        updateGeometry();
        placeRows();
    }
    return QWidget::event(event);
}

void DockAppList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeRows();
}

void DockAppList::logDockItemAppearance(int index, const AppInfo &item, bool running, bool frontmost)
{
    std::cout << "Index: " << index << ", App: " << item.name.toStdString()
              << ", Running: " << (running ? "true" : "false") << ", Frontmost: " << (frontmost ? "true" : "false")
              << std::endl;
    std::cout << "Spacers: " << m_spacerCount << std::endl;
}
