/*
 * Shows the dock: a rounded background, the clock slot with its divider, and the application list
 * fed by the dock's items joined with this window's own shelf. Every setting is read afresh from
 * the defaults when needed, and the settings watcher decides what to rebuild, lay out or repaint.
 * layoutContent() places the children and signals only a changed size hint. The widget is masked
 * to its rounded outline, and the background's look is cached between paints. Files dragged over
 * the dock go to the shelf, with a drop zone that fades in and out.
 */
#include "dock/view/DockView.h"

#include "dock/drawing/DockDivider.h"
#include "dock/drawing/RoundedCorner.h"
#include "dock/geometry/DockContentLayout.h"
#include "dock/geometry/DockGeometry.h"
#include "dock/model/DockItemJoin.h"
#include "dock/model/DockSettingsWatcher.h"
#include "dock/model/ShelfItems.h"
#include "dock/view/DockAppList.h"
#include "items/DockPosition.h"
#include "items/HexColor.h"
#include "items/SettingsKeys.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QtMath>

namespace {

// This is the length of both the drop zone's fade-in and its fade-out.
constexpr int dropZoneFadeMilliseconds = 350;

// The shelf only refers to a dropped file, so its source must keep it: a
// copy, or a link where no copy is offered, never a move.
std::optional<Qt::DropAction> shelfDropAction(Qt::DropActions offered)
{
    // A drag offering only a move is refused.
    if (offered & Qt::CopyAction)
        return Qt::CopyAction;
    if (offered & Qt::LinkAction)
        return Qt::LinkAction;
    return std::nullopt;
}

// The dock's items, then the files of the view's own shelf: every window has its own.
DockItemJoin *joinedItems(DockItemSource *items, DockShelf &shelf, QObject *parent)
{
    // The dock's items come first, then the shelf's files, with the shelf source owned by the
    // join. The refresh fills the model before the application list reads it.
    auto *joined = new DockItemJoin(parent);
    if (items)
        joined->addSource(items);
    joined->addSource(new ShelfItems(shelf, joined));
    joined->refresh();
    return joined;
}

} // namespace

// Null factories and a null shelf are replaced by the defaults. m_items and m_appList use m_shelf
// and m_itemViews, so those must be initialised before them.
DockView::DockView(const DockViewServices &services, DockItemSource *items,
                   std::unique_ptr<DockItemViewFactory> itemViews, std::unique_ptr<DockPartFactory> parts,
                   std::unique_ptr<DockShelf> shelf, QWidget *parent)
    : QWidget(parent), m_services(services),
      m_itemViews(itemViews ? std::move(itemViews) : std::make_unique<DockItemViewFactory>()),
      m_parts(parts ? std::move(parts) : std::make_unique<DockPartFactory>()),
      m_shelf(shelf ? std::move(shelf) : std::make_unique<DockShelf>()), m_items(joinedItems(items, *m_shelf, this)),
      m_appList(new DockAppList(m_services, *m_itemViews, *m_shelf, m_items->model(), this)),
      m_clockSlot(new QWidget(this))
{
    // Only what paintEvent draws is opaque; the rest of the widget stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAcceptDrops(true);

    const DockSettingsWatcher &settings = *m_services.settingsWatcher;
    connect(&settings, &DockSettingsWatcher::changed, this, [this](Keys::DockEffects groups) {
        using enum Keys::DockEffect;
        // A row change reapplies the list's settings and may rebuild the clock. A row or layout
        // change then places everything again and repaints.
        if (groups & Rows) {
            m_appList->applySettings();
            rebuildClock();
        }
        if (groups & (Rows | Layout)) {
            layoutContent();
            update();
        }
    });
    // The icons and the clock repaint for their own groups.
    connect(&settings, &DockSettingsWatcher::backgroundChanged, this, [this] {
        // Dropping the cached look makes the next paint read the settings again.
        m_backgroundLook.reset();
        update();
    });
    // The clock's text may take another width.
    m_clockSlot->installEventFilter(this);

    // The clock is built first so the first layout counts its size.
    rebuildClock();
    layoutContent();
}

DockView::~DockView() = default;

template <typename T>
T DockView::read(const SettingKey<T> &key) const
{
    // No value is cached: each call reads the stored setting.
    return Setting<T>(key, *m_services.defaults).value();
}

double DockView::iconSize() const
{
    return DockGeometry::boundedLength(read(Keys::customDockIconSize));
}

bool DockView::isVertical() const
{
    return DockPosition::stored(*m_services.defaults).isVertical();
}

UIRectCorner DockView::roundedCornersForPosition() const
{
    return DockGeometry::roundedCornersForPosition(DockPosition::stored(*m_services.defaults),
                                                   read(Keys::customDockOffset));
}

QRectF DockView::dockRect() const
{
    // The dock band is centred across the widget: a horizontal dock 60 thick in a widget 80 high
    // runs from y = 10 to y = 70, across the full width.
    const double thickness = DockGeometry::dockThickness(iconSize());
    const QRectF area = rect();
    if (isVertical())
        return QRectF(area.center().x() - thickness / 2, area.top(), thickness, area.height());
    return QRectF(area.left(), area.center().y() - thickness / 2, area.width(), thickness);
}

QRectF DockView::backgroundRect() const
{
    const QRectF dock = dockRect();
    const double thickness =
        DockGeometry::backgroundThickness(iconSize(), read(Keys::customDockOpenAppsIndicator));
    // Half the difference goes on each side: a dock 60 thick with a background 50 thick gives an
    // inset of 5.
    const double inset = (DockGeometry::dockThickness(iconSize()) - thickness) / 2;
    return isVertical() ? dock.adjusted(inset, 0, -inset, 0) : dock.adjusted(0, inset, 0, -inset);
}

QPainterPath DockView::dockOutline() const
{
    return RoundedCorner{double(read(Keys::customDockCornerRadiusWhole)), roundedCornersForPosition()}.path(dockRect());
}

QRegion DockView::paintedRegion() const
{
    // An empty widget gets an empty region, and no image is made.
    if (size().isEmpty())
        return {};
    // The background's own drawing, opaque, gives its shape to the pixel: a
    // background thinner than the dock leaves clear points inside the border,
    // and only pixels at least half covered count.
    DockBackground::Look shape = backgroundLook(false);
    // Fixing the ratio, colour, opacity and border colour makes the shape depend on geometry
    // alone. A change of colour or opacity then neither misses the cache nor changes the region.
    shape.devicePixelRatio = 1;
    shape.blend = false;
    shape.colour = Qt::black;
    shape.opacity = 1;
    if (shape.border.isValid())
        shape.border = Qt::black;
    // Laid out again on every hover change, the shape itself rarely changes.
    if (shape == m_shape)
        return m_shapeRegion;
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DockBackground().paint(painter, shape);
    painter.end();
    m_shape = shape;
    // The alpha mask is dithered at a threshold, so partly covered edge pixels are kept or
    // dropped.
    m_shapeRegion = QRegion(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither)));
    return m_shapeRegion;
}

QSize DockView::sizeHint() const
{
    // The length comes from the content, and the thickness from the icon size.
    const int length = qCeil(contentLength());
    const int thickness = qRound(DockGeometry::dockThickness(iconSize()));
    return isVertical() ? QSize(thickness, length) : QSize(length, thickness);
}

double DockView::contentLength() const
{
    return dockContentLength(contentInput());
}

void DockView::rebuildClock()
{
    const ClockLook look{read(Keys::customDockShowTime), read(Keys::customDockClockStyle), isVertical(), iconSize()};
    // The clock is rebuilt only when one of the four values it depends on has changed.
    if (look == m_clockLook)
        return;
    m_clockLook = look;
    // The clock view and divider are replaced as a pair; deleting a null pointer does nothing.
    delete m_clockView;
    delete m_clockDivider;
    m_clockDivider = nullptr;
    m_clockView = m_parts->createClockView(m_services, m_clockSlot);
    m_clockDivider = new DockDivider(DockGeometry::dockThickness(look.iconSize), look.vertical, this);
}

void DockView::layoutContent()
{
    placeContent();
    const QSize hint = sizeHint();
    // The signal is emitted only when the size hint actually changes, even though layoutContent()
    // runs on many events.
    if (hint != m_reportedSizeHint) {
        m_reportedSizeHint = hint;
        emit sizeHintChanged();
    }
}

DockContentInput DockView::contentInput() const
{
    DockContentInput in;
    in.dock = dockRect();
    in.vertical = isVertical();
    in.iconSize = iconSize();
    in.spacing = DockGeometry::boundedLength(read(Keys::customDockAppSpacing));
    in.cornerRadius = double(read(Keys::customDockCornerRadiusWhole));
    in.fullWidth = read(Keys::customDockFullWidth);
    in.showTime = read(Keys::customDockShowTime);
    in.showDate = read(Keys::customDockShowDate);
    in.analogClock = read(Keys::customDockClockStyle) == QLatin1String("analog");
    in.timeAlignment = read(Keys::customDockTimeAlignment);
    in.appAlignment = read(Keys::customDockAppAlignment);
    // With no clock view, the clock size stays at its default. Negative hints are clamped to zero.
    if (m_clockView)
        in.clock = QSizeF(m_clockView->sizeHint().expandedTo(QSize(0, 0)));
    in.list = QSizeF(m_appList->sizeHint());
    in.listScrolls = m_appList->isScrolling();
    return in;
}

void DockView::placeContent()
{
    // Nothing is drawn outside the dock's rounded shape, hover effects
    // included. A mask has whole pixels only: one more pixel all round keeps
    // the antialiased edge of the background and the outline.
    const QRegion painted = paintedRegion();
    // The mask is set again only when the painted shape has changed. It follows the rounded
    // outline grown by one pixel, with the corner radius grown by one.
    if (painted != m_painted) {
        m_painted = painted;
        const RoundedCorner edge{double(read(Keys::customDockCornerRadiusWhole)) + 1, roundedCornersForPosition()};
        setMask(QRegion(edge.path(dockRect().adjusted(-1, -1, 1, 1)).toFillPolygon().toPolygon()));
        emit outlineChanged();
    }

    // The list learns its room first: whether it scrolls decides its length.
    DockContentInput input = contentInput();
    // The list gets its room first, then its size hint and whether it scrolls are read again,
    // before the final layout is computed.
    m_appList->setAvailableLength(dockListRoom(input));
    input.list = QSizeF(m_appList->sizeHint());
    input.listScrolls = m_appList->isScrolling();
    const DockContentLayout layout = computeDockContentLayout(input);

    // Null widgets are skipped, and a part with no frame in the layout is hidden.
    const auto place = [](QWidget *widget, const std::optional<QRect> &frame) {
        if (!widget)
            return;
        if (frame)
            widget->setGeometry(*frame);
        widget->setVisible(frame.has_value());
    };
    place(m_clockSlot, layout.clockSlot);
    place(m_clockDivider, layout.clockDivider);
    place(m_appList, layout.list);
    // The clock view is placed only while its slot has a frame.
    if (m_clockView && layout.clockSlot) {
        m_clockView->setGeometry(layout.clockView);
        m_clockView->show();
    }
    // The application layer lies over the clock layer.
    m_appList->raise();
    if (m_dropZone) {
        const QRectF dock = dockRect();
        // In a column, the zone is a strip 100 wide centred on the dock: a dock centred at x = 60
        // gives x from 10 to 110, at full height. In a row, the zone covers the whole widget.
        m_dropZone->setGeometry(isVertical() ? QRect(qRound(dock.center().x() - 50), 0, 100, height()) : rect());
        m_dropZone->raise();
    }
}

void DockView::paintEvent(QPaintEvent *)
{
    // Every hover frame and clock frame paints the background under it: the
    // settings are read again only after one of them changed.
    const bool dark = Appearance::isDark();
    // The cached look is rebuilt when there is none, or when the theme, the widget size or the
    // pixel ratio has changed.
    if (!m_backgroundLook || m_backgroundLook->dark != dark || m_backgroundLook->size != size()
        || m_backgroundLook->devicePixelRatio != devicePixelRatioF())
        m_backgroundLook = backgroundLook(dark);
    QPainter painter(this);
    m_background.paint(painter, *m_backgroundLook);
}

DockBackground::Look DockView::backgroundLook(bool dark) const
{
    DockBackground::Look look;
    look.size = size();
    look.devicePixelRatio = devicePixelRatioF();
    look.dock = dockRect();
    look.background = backgroundRect();
    look.cornerRadius = read(Keys::customDockCornerRadiusWhole);
    look.corners = roundedCornersForPosition();
    look.blend = read(Keys::customDockBlendBackground);
    look.dark = dark;
    // A colour that fails to parse falls back to black.
    look.colour = colorFromHex(read(Keys::customDockBackgroundColor)).value_or(QColor(Qt::black));
    look.opacity = read(Keys::customDockOpacity);
    // Without this setting the border stays invalid, and paintedRegion() checks for that.
    if (read(Keys::customDockShowBorderAroundDock))
        look.border = Palette::color(QStringLiteral("DarkShadow"), dark);
    return look;
}

bool DockView::event(QEvent *event)
{
    // The list grew or shrank (a revealed title, a new row).
    if (event->type() == QEvent::LayoutRequest)
        layoutContent();
    return QWidget::event(event);
}

bool DockView::eventFilter(QObject *watched, QEvent *event)
{
    // The clock's content asked for a new layout, for example because its text changed width.
    if (watched == m_clockSlot && event->type() == QEvent::LayoutRequest)
        layoutContent();
    return QWidget::eventFilter(watched, event);
}

void DockView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void DockView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A hidden view hears of no size change in its rows or clock.
    layoutContent();
    // The shelf is told the view is shown only after the layout is up to date.
    m_shelf->viewShown();
}

const DockItemModel &DockView::items() const
{
    return m_items->model();
}

void DockView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_parts->createBackgroundMenu(this);
    // Ignoring the event when there is no menu passes it on to the parent widgets.
    if (!menu) {
        event->ignore();
        return;
    }
    // The menu deletes itself when closed, so each right-click's menu is freed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool DockView::acceptDrop(QDropEvent *event)
{
    // Enter, move and drop all check the same things: a copy or link must be offered, and the
    // shelf must take the dragged data.
    const std::optional<Qt::DropAction> action = shelfDropAction(event->possibleActions());
    if (!action || !m_shelf->takesDrop(event->mimeData())) {
        event->ignore();
        return false;
    }
    event->setDropAction(*action);
    event->accept();
    return true;
}

void DockView::dragEnterEvent(QDragEnterEvent *event)
{
    // Only a drag the shelf takes turns the drop zone on.
    if (acceptDrop(event))
        setDraggingFile(true);
}

void DockView::dragMoveEvent(QDragMoveEvent *event)
{
    // Each move checks again, without changing the dragging state.
    acceptDrop(event);
}

void DockView::dragLeaveEvent(QDragLeaveEvent *)
{
    setDraggingFile(false);
}

void DockView::dropEvent(QDropEvent *event)
{
    // The zone starts fading out before the drop is checked and handed to the shelf.
    setDraggingFile(false);
    if (acceptDrop(event))
        m_shelf->handleFileDrop(event->mimeData());
}

void DockView::setDraggingFile(bool dragging)
{
    // Repeating the same state does not restart the fade.
    if (dragging == m_draggingFile)
        return;
    m_draggingFile = dragging;
    // The zone is made on the first accepted drag. When the factory gives none, the flag stays set
    // but nothing is shown.
    if (dragging && !m_dropZone) {
        m_dropZone = m_parts->createDropZone(isVertical(), this);
        if (!m_dropZone)
            return;
        // The zone starts fully transparent and is placed by layoutContent() before it is shown.
        m_dropZone->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *effect = new QGraphicsOpacityEffect(m_dropZone);
        effect->setOpacity(0.0);
        m_dropZone->setGraphicsEffect(effect);
        layoutContent();
        m_dropZone->show();
    }
    if (!m_dropZone)
        return;
    // The zone fades in and out; a drag back over the dock turns a fade-out round.
    if (m_dropZoneFade)
        m_dropZoneFade->stop();
    // No start value is set, so each fade starts from the current opacity, and a reversal goes on
    // smoothly from where the last fade stopped.
    m_dropZoneFade = new QPropertyAnimation(m_dropZone->graphicsEffect(), "opacity", this);
    m_dropZoneFade->setDuration(dropZoneFadeMilliseconds);
    m_dropZoneFade->setEasingCurve(QEasingCurve::InOutQuad);
    m_dropZoneFade->setEndValue(dragging ? 1.0 : 0.0);
    if (!dragging) {
        // Once a fade-out has run to its end, the zone is deleted, and the next drag makes a new
        // one.
        connect(m_dropZoneFade, &QPropertyAnimation::finished, this, [this] {
            delete m_dropZone;
            m_dropZone = nullptr;
        });
    }
    // The animation deletes itself when it stops, whether it finished or was stopped by a later
    // fade.
    m_dropZoneFade->start(QAbstractAnimation::DeleteWhenStopped);
}
