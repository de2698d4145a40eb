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
#include "items/SettingsKeys.h"
#include "platform/desktop/Workspace.h"

#include <QEvent>

#include <cmath>
#include <iostream>
#include <limits>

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

QString occurrenceKey(const QString &name, QHash<QString, int> &seen)
{
    return name + QLatin1Char('\n') + QString::number(seen[name]++);
}

void showRunningState(AppIconView &icon, const AppInfo &item, const QList<RunningApplication> &running,
                      const std::optional<RunningApplication> &frontmost)
{
    const std::optional<RunningApplication> app = runningAppMatchingAppInfo(running, item);
    icon.setRunning(app.has_value());
    icon.setFrontmost(DockRowSlots::isFrontmost(frontmost, item));
    icon.setDimmed(app && app->hidden);
}

} // namespace

// The widgets a rebuild may take over from the previous row.
struct DockAppList::Widgets {
    QHash<QString, QPointer<QWidget>> items;
    QHash<QString, QPointer<QWidget>> extras;
    QList<QPointer<QWidget>> dividers;
};

DockAppList::DockAppList(const DockViewServices &services, DockExtrasFactory &extras, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_extras(extras)
    , m_row(new DockItemsRow(this))
    , m_extrasRow(new DockItemsRow(this))
    , m_availableLength(std::numeric_limits<double>::infinity())
{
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

QWidget *DockAppList::appWidget(const AppInfo &item, const DockExtrasFactory::Context &context, const QString &key,
                                Widgets &reused, bool &created)
{
    QWidget *widget = reused.items.take(key);
    created = !widget;
    if (DockRowSlots::isSpacer(item)) {
        if (!widget)
            widget = new QWidget(m_row);
        const QSizeF size(context.iconSize * 0.5, context.iconSize);
        widget->setFixedSize(DockGeometry::rowToScreen(size, context.verticalMode).toSize());
        return widget;
    }

    auto *icon = qobject_cast<AppIconView *>(widget);
    if (!icon) {
        delete widget;
        created = true;
        icon = new AppIconView(m_services, m_row);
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
    m_items = appsToShowInDock(sources);

    QSet<QString> pinnedNames{QStringLiteral("Spacer")};
    int pinnedSpacers = 0;
    for (const MyIncludedApps &entry : m_services.included->includedApps()) {
        pinnedNames.insert(entry.name);
        if (entry.name == QLatin1String("Spacer"))
            ++pinnedSpacers;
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

    const DockExtrasFactory::Context context = extrasContext();
    // The trash can and folders keep room for an indicator, as the application
    // icons have, so that they line up with them.
    const double indicatorRoomShift = [this] {
        if (!read(m_services, Keys::customDockOpenAppsIndicator))
            return 0.0;
        const double room = OpenAppsIndicator::thickness + OpenAppsIndicator::padding + 4;
        return read(m_services, Keys::customDockPosition) == QLatin1String("Right") ? room / 2 : -room / 2;
    }();
    // Views made by the extras are made again when what they were made with changes.
    const QString signature = QStringLiteral("%1|%2|%3").arg(context.iconSize).arg(context.hoverAnimation).arg(context.verticalMode);
    Widgets reused{m_itemWidgets, m_extraWidgets, m_dividers};
    if (signature != m_extrasSignature) {
        for (const QPointer<QWidget> &widget : std::as_const(reused.extras))
            delete widget.data();
        reused.extras.clear();
        for (const QPointer<QWidget> &widget : std::as_const(reused.dividers))
            delete widget.data();
        reused.dividers.clear();
        m_extrasSignature = signature;
    }
    m_itemWidgets.clear();
    m_extraWidgets.clear();
    m_dividers.clear();

    const QList<RunningApplication> running = m_services.workspace->runningApplications();
    const std::optional<RunningApplication> frontmost = m_services.workspace->frontmostApplication();

    QList<DockItemsRow::Entry> itemEntries;
    QList<DockItemsRow::Entry> extraEntries;
    QHash<QString, int> seen;
    const QList<DockRowSlots::Slot> rowSlots = itemSlots + extraSlots;
    for (qsizetype i = 0; i < rowSlots.size(); ++i) {
        using Kind = DockRowSlots::Slot::Kind;
        const DockRowSlots::Slot &slot = rowSlots[i];
        DockItemsRow::Entry entry;
        switch (slot.kind) {
        case Kind::App:
        case Kind::Spacer: {
            const AppInfo &item = m_items[slot.index];
            const QString key = occurrenceKey(item.name, seen);
            bool created = false;
            entry.widget = appWidget(item, context, key, reused, created);
            m_itemWidgets.insert(key, entry.widget);
            if (auto *icon = qobject_cast<AppIconView *>(entry.widget))
                showRunningState(*icon, item, running, frontmost);
            if (created) {
                m_spacerCount += pinnedSpacers;
                logDockItemAppearance(slot.index, item, DockRowSlots::isAppRunning(running, item),
                                      DockRowSlots::isFrontmost(frontmost, item));
            }
            break;
        }
        case Kind::Divider:
            entry.widget = reused.dividers.isEmpty() ? nullptr : reused.dividers.takeFirst().data();
            if (!entry.widget)
                entry.widget = new DockDivider(context.iconSize, context.verticalMode, this);
            m_dividers.append(entry.widget);
            entry.leadingPadding = entry.trailingPadding = sidePadding;
            break;
        case Kind::Trash: {
            const QString key = QStringLiteral("trash");
            entry.widget = reused.extras.take(key);
            if (!entry.widget)
                entry.widget = m_extras.createTrashView(context, m_extrasRow);
            m_extraWidgets.insert(key, entry.widget);
            entry.leadingPadding = entry.trailingPadding = sidePadding;
            entry.acrossShift = indicatorRoomShift;
            break;
        }
        case Kind::Folder: {
            const Folder &folder = folders[slot.index];
            const QString key = occurrenceKey(QStringLiteral("folder:") + folder.id.toString(), seen);
            QPointer<QWidget> widget = reused.extras.take(key);
            // A changed folder (name, colour, symbol, path) is drawn anew.
            if (widget && widget->property("folder") != QVariant::fromValue(folder.toJson())) {
                delete widget.data();
                widget = nullptr;
            }
            if (!widget) {
                widget = m_extras.createFolderView(folder, context, m_extrasRow);
                widget->setProperty("folder", QVariant::fromValue(folder.toJson()));
            }
            entry.widget = widget;
            m_extraWidgets.insert(key, widget);
            entry.leadingPadding = entry.trailingPadding = sidePadding;
            entry.acrossShift = indicatorRoomShift;
            break;
        }
        case Kind::ShelfFile: {
            const QString key = occurrenceKey(QStringLiteral("shelf:") + shelf[slot.index].toString(), seen);
            entry.widget = reused.extras.take(key);
            if (!entry.widget)
                entry.widget = m_extras.createShelfFileView(shelf[slot.index], context, m_extrasRow);
            m_extraWidgets.insert(key, entry.widget);
            break;
        }
        }
        (i < itemSlots.size() ? itemEntries : extraEntries).append(entry);
    }

    for (const QPointer<QWidget> &widget : std::as_const(reused.items))
        delete widget.data();
    for (const QPointer<QWidget> &widget : std::as_const(reused.extras))
        delete widget.data();
    for (const QPointer<QWidget> &widget : std::as_const(reused.dividers))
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
