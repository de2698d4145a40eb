/*
 * Keeps one widget per row of the dock item model and lays the widgets out in two rows: the main
 * row, and a second row for items whose placement puts them in the extras part. Model signals
 * drive it. Insertion and reset make widgets. The about-to-be-removed and about-to-be-reset
 * signals delete widgets while the model rows can still be read. Every structural change ends in
 * fillRows, which rebuilds both rows' entries. updateScrolling then decides whether the main row
 * moves into a scroll area, and placeRows splits the widget's length between the two rows.
 */
#include "dock/view/DockAppList.h"

#include "dock/drawing/OpenAppsIndicator.h"
#include "dock/geometry/DockGeometry.h"
#include "dock/icons/AppIconView.h"
#include "dock/view/DockItemsRow.h"
#include "dock/view/DockScrollArea.h"
#include "items/DockPosition.h"
#include "items/HoverAnimation.h"
#include "items/SettingsKeys.h"

#include <QEvent>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace {

// Space added before and after each entry whose placement asks for padding.
constexpr double listSidePadding = 8.0;
// The platform's standard padding at the ends of a scrolling row.
constexpr double scrollEndPadding = 16.0;
// Lists of this many applications and spacers or more always scroll.
constexpr int scrollingCount = 21;

// A size's extent along the dock.
double alongDock(const QSize &size, bool vertical)
{
    return vertical ? size.height() : size.width();
}

// Builds a Setting on each call, so every read sees the current stored value.
template <typename T>
T read(const DockViewServices &services, const SettingKey<T> &key)
{
    return Setting<T>(key, *services.defaults).value();
}

// Only applications and spacers count toward scrollingCount. Every other kind of item leaves this
// count unchanged.
int applicationCount(const DockItemModel &model)
{
    return int(std::count_if(model.items().begin(), model.items().end(), [](const DockItem &item) {
        return item.id.kind == DockItemKind::Application || item.id.kind == DockItemKind::Spacer;
    }));
}

} // namespace

DockAppList::DockAppList(
    const DockViewServices &services, DockItemViewFactory &itemViews, DockShelf &shelf, const DockItemModel &model,
    QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_itemViews(itemViews)
    , m_shelf(shelf)
    , m_model(model)
    , m_row(new DockItemsRow(this))
    , m_extrasRow(new DockItemsRow(this))
    , m_availableLength(std::numeric_limits<double>::infinity())
{
    // New rows get their widgets first and the rows are refilled afterwards, so the new widgets
    // take their places at once.
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        addWidgets(first, last);
        fillRows();
    });
    // Widgets are dropped before the removal because dropWidgets reads each row's id from the
    // model, and those rows are gone once rowsRemoved fires.
    connect(&m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { dropWidgets(first, last); });
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &DockAppList::fillRows);
    // A move keeps every widget; only the order of the entries changes.
    connect(&m_model, &QAbstractItemModel::rowsMoved, this, &DockAppList::fillRows);
    connect(&m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                showData(first.row(), last.row(), roles);
            });
    // On an empty model rowCount() - 1 is -1, so the loops in dropWidgets and addWidgets run zero
    // times.
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { dropWidgets(0, m_model.rowCount() - 1); });
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
        addWidgets(0, m_model.rowCount() - 1);
        fillRows();
    });
    // On this first call m_viewLook is empty and m_widgets holds nothing, so every row gets a new
    // widget here.
    applySettings();
}

DockAppList::~DockAppList() = default;

QList<AppIconView *> DockAppList::appIcons() const
{
    QList<AppIconView *> icons;
    // Only the main row's entries are looked at, in the order the row holds them.
    for (const DockItemsRow::Entry &entry : m_row->entries()) {
        if (auto *icon = qobject_cast<AppIconView *>(entry.widget))
            icons.append(icon);
    }
    return icons;
}

DockItemViewFactory::Context DockAppList::itemViewContext() const
{
    DockItemViewFactory::Context context;
    context.services = m_services;
    // The icon size goes through DockGeometry::boundedLength before any view sees it.
    context.iconSize = DockGeometry::boundedLength(read(m_services, Keys::customDockIconSize));
    context.hoverAnimation = HoverAnimations::played(read(m_services, Keys::customDockIconHoverAnimation));
    context.verticalMode = isVertical();
    context.shelf = &m_shelf;
    return context;
}

void DockAppList::applySettings()
{
    const DockItemViewFactory::Context context = itemViewContext();
    // Views made for a look are made again when it changes.
    const ViewLook look{context.iconSize, context.hoverAnimation, context.verticalMode};
    // On a new look, applications and spacers keep their widgets, and showItem restyles them
    // below. Every other kind's widget is deleted and its entry taken out of m_widgets, so the
    // loop below finds no widget and makes a new one with the new look.
    if (look != m_viewLook) {
        for (const DockItem &item : m_model.items()) {
            if (item.id.kind != DockItemKind::Application && item.id.kind != DockItemKind::Spacer)
                delete m_widgets.take(item.id).data();
        }
        m_viewLook = look;
    }
    // A row whose widget is missing, or was deleted elsewhere so that QPointer reads null, gets a
    // new widget. The others are only shown again with the new context.
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const DockItem &item = m_model.item(row);
        if (QWidget *widget = m_widgets.value(item.id))
            m_itemViews.showItem(widget, item, context);
        else
            addWidgets(row, row);
    }
    fillRows();
}

void DockAppList::addWidgets(int first, int last)
{
    const DockItemViewFactory::Context context = itemViewContext();
    for (int row = first; row <= last; ++row) {
        const DockItem &item = m_model.item(row);
        // operator[] inserts a null entry for a new id. A widget already held for the same id is
        // deleted first, so one id never ends up with two widgets.
        QPointer<QWidget> &widget = m_widgets[item.id];
        delete widget.data();
        // The parent row is picked from the item's placement; fillRows decides which entries each
        // row finally holds.
        widget = m_itemViews.createItemView(
            item, context, item.placement().part == DockItemPlacement::Part::Extras ? m_extrasRow : m_row);
        if (item.id.kind == DockItemKind::Application || item.id.kind == DockItemKind::Spacer)
            logDockItemAppearance(row, item);
    }
}

void DockAppList::dropWidgets(int first, int last)
{
    // take() removes the entry as well as deleting the widget, so fillRows no longer finds these
    // ids.
    for (int row = first; row <= last; ++row)
        delete m_widgets.take(m_model.item(row).id).data();
}

void DockAppList::showData(int first, int last, const QList<int> &roles)
{
    const DockItemViewFactory::Context context = itemViewContext();
    // A changed folder (name, colour, symbol, path) is drawn anew.
    if (roles.contains(DockItemModel::FolderRole)) {
        dropWidgets(first, last);
        addWidgets(first, last);
        fillRows();
        return;
    }
    // All other changes update the existing widgets in place, and no refill is done here.
    for (int row = first; row <= last; ++row) {
        const DockItem &item = m_model.item(row);
        if (QWidget *widget = m_widgets.value(item.id))
            m_itemViews.showItem(widget, item, context);
    }
}

// The trash can and folders keep room for an indicator, as the application
// icons have, so that they line up with them.
double DockAppList::indicatorRoomShift() const
{
    // With the indicator setting off, no room is kept and no shift is applied.
    if (!read(m_services, Keys::customDockOpenAppsIndicator))
        return 0.0;
    const double room = OpenAppsIndicator::thickness + OpenAppsIndicator::padding + 4;
    // Half the room, signed by the dock's side: positive when the dock is on the right, negative
    // otherwise. A room of 10 would give +5 or -5.
    return DockPosition::stored(*m_services.defaults).is(DockPosition::Place::Right) ? room / 2 : -room / 2;
}

void DockAppList::fillRows()
{
    QList<DockItemsRow::Entry> itemEntries;
    QList<DockItemsRow::Entry> extraEntries;
    const double shift = indicatorRoomShift();
    for (const DockItem &item : m_model.items()) {
        DockItemsRow::Entry entry;
        // Items with no widget are left out of both rows.
        entry.widget = m_widgets.value(item.id);
        if (!entry.widget)
            continue;
        const DockItemPlacement placement = item.placement();
        if (placement.padded)
            entry.leadingPadding = entry.trailingPadding = listSidePadding;
        if (placement.keepsIndicatorRoom)
            entry.acrossShift = shift;
        (placement.part == DockItemPlacement::Part::Extras ? extraEntries : itemEntries).append(entry);
    }

    // The rows drop the entries whose views are gone before they lay anything out again.
    m_row->setEntries(itemEntries);
    m_extrasRow->setEntries(extraEntries);
    const bool vertical = isVertical();
    const double spacing = DockGeometry::boundedLength(read(m_services, Keys::customDockAppSpacing));
    // Both rows share the orientation and the spacing setting, so rowGap equals the spacing of
    // either row.
    for (DockItemsRow *row : { m_row, m_extrasRow }) {
        row->setVertical(vertical);
        row->setSpacing(spacing);
    }
    // An empty row is hidden as well as emptied.
    m_row->setVisible(!itemEntries.isEmpty());
    m_extrasRow->setVisible(!extraEntries.isEmpty());
    // The order matters. Scrolling is decided from the new entries' size hints first, then the
    // parent layout learns of the new size hint, and only then are the rows placed.
    updateScrolling();
    updateGeometry();
    placeRows();
}

void DockAppList::setAvailableLength(double length)
{
    // An unchanged length returns early, so repeated calls with the same value cause no re-layout.
    if (m_availableLength == length)
        return;
    m_availableLength = length;
    // m_availableLength starts as infinity, so until this is first called only the count rule can
    // make the list scroll.
    updateScrolling();
    placeRows();
}

bool DockAppList::isVertical() const
{
    return DockPosition::stored(*m_services.defaults).isVertical();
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
    // Zero unless both rows have entries; then it is the main row's spacing.
    return m_row->entries().isEmpty() || m_extrasRow->entries().isEmpty() ? 0.0 : m_row->spacing();
}

// Long lists always scroll; a shorter one only when the dock has no room for it.
void DockAppList::updateScrolling()
{
    // The row's current end padding is taken off its hint, so the same measure holds whether or
    // not it scrolls. A hint of 500 while scrolling counts as 500 - 2 * 16 = 468, plus gap and
    // extras, against the available length. A list therefore does not keep scrolling only because
    // of its own end padding.
    const bool vertical = isVertical();
    // The applications' row is measured without the padding a scrolling row has at its ends.
    const bool scroll = !m_row->entries().isEmpty()
        && (applicationCount(m_model) >= scrollingCount
            || lengthWith(alongDock(m_row->sizeHint(), vertical) - 2 * m_row->endPadding(), vertical)
                > m_availableLength);
    // The padding is set in both cases, so a row that stops scrolling loses its 16-point ends.
    m_row->setEndPadding(scroll ? scrollEndPadding : 0);
    // When the mode stays the same, the scroll area only follows the dock's current orientation.
    if (scroll == isScrolling()) {
        if (m_scrollArea)
            m_scrollArea->setVertical(vertical);
        return;
    }
    if (scroll) {
        // The scroll area is parented to this list and holds the main row, so placeRows positions
        // the area in the row's place.
        m_scrollArea = new DockScrollArea(this);
        m_scrollArea->setVertical(vertical);
        m_scrollArea->setRow(m_row);
        m_scrollArea->show();
    } else {
        // The row is taken back and reparented to this list before the area is deleted, so it
        // outlives its former parent.
        m_scrollArea->takeWidget();
        m_row->setParent(this);
        m_row->show();
        delete m_scrollArea;
        m_scrollArea = nullptr;
    }
    // The mode and padding change the list's size hint, so the parent layout is told.
    updateGeometry();
}

// The applications take what the trash can, folders and shelf leave them.
void DockAppList::placeRows()
{
    const bool vertical = isVertical();
    // Example: a horizontal list 600 wide, with 120 of extras and a gap of 8, gives the
    // applications 0 to 472 and starts the extras at 480, 120 long. When extras plus gap exceed
    // the length, the applications get 0.
    const double length = vertical ? height() : width();
    const double thickness = vertical ? width() : height();
    const double extras = extrasLength(vertical);
    const double gap = rowGap();
    const double appsLength = std::max(0.0, length - extras - gap);
    const auto rect = [vertical, thickness](double start, double along) {
        return (vertical ? QRectF(0, start, thickness, along) : QRectF(start, 0, along, thickness)).toRect();
    };
    // While scrolling, the scroll area holds the main row, so the area is what gets placed.
    QWidget *apps = m_scrollArea ? static_cast<QWidget *>(m_scrollArea) : m_row;
    apps->setGeometry(rect(0, appsLength));
    m_extrasRow->setGeometry(rect(appsLength + gap, extras));
}

QSize DockAppList::sizeHint() const
{
    const bool vertical = isVertical();
    // An empty row counts as zero in both directions, and the gap only counts when both rows have
    // entries.
    const QSize apps = m_row->entries().isEmpty() ? QSize(0, 0) : m_row->sizeHint();
    const QSize extras = m_extrasRow->entries().isEmpty() ? QSize(0, 0) : m_extrasRow->sizeHint();
    const double length = alongDock(apps, vertical) + rowGap() + alongDock(extras, vertical);
    const int thickness = vertical ? std::max(apps.width(), extras.width()) : std::max(apps.height(), extras.height());
    // Rounded up, so fractional spacing never leaves the hint a pixel short.
    const int along = int(std::ceil(length));
    return vertical ? QSize(thickness, along) : QSize(along, thickness);
}

bool DockAppList::event(QEvent *event)
{
    // A row grew or shrank (a revealed title, a new item).
    if (event->type() == QEvent::LayoutRequest) {
        // Same order as fillRows: decide scrolling from the new hints, report the new size hint,
        // then place the rows.
        updateScrolling();
        updateGeometry();
        placeRows();
    }
    return QWidget::event(event);
}

void DockAppList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base class handles the resize first, then the rows are split across the new size.
    placeRows();
}

void DockAppList::logDockItemAppearance(int index, const DockItem &item)
{
    std::cout << "Index: " << index << ", App: " << item.name.toStdString()
              << ", Running: " << (item.running ? "true" : "false")
              << ", Frontmost: " << (item.frontmost ? "true" : "false") << std::endl;
}
