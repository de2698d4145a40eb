/*
 * Draws one dock item: the icon tile, a title revealed on hover, a notification badge and the
 * open-apps indicator. All parts are placed by rowLayout, which lays them out as a horizontal row
 * that DockGeometry::rowToScreen turns for a column dock. The icon, clipped to its rounded or
 * circular shape, is cached as a tile keyed by icon, size, pixel ratio and shape, so hover
 * repaints reuse it. Badge counts are read on show and then every 10 seconds until the services
 * call the count settled; after that a shared file watcher restarts the reads when the file
 * changes, and hiding or destruction stops both. Badge and title fade through their own animated
 * values, each of which repaints on change.
 */
#include "dock/icons/AppIconView.h"

#include "dock/drawing/NotificationBadge.h"
#include "dock/drawing/RoundedCorner.h"
#include "dock/geometry/AnimatedValue.h"
#include "dock/geometry/DockGeometry.h"
#include "dock/geometry/HoverEffect.h"
#include "dock/geometry/InsetCircle.h"
#include "dock/model/DockSettingsWatcher.h"
#include "items/SettingsKeys.h"
#include "platform/files/SharedFileWatcher.h"
#include "platform/look/Appearance.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Between the icon row and the indicator.
constexpr double stackSpacing = 8.0;
// Room around the icon square on every side of the image layer; iconSquare takes it back off, so a
// 48 icon gets a 56 layer.
constexpr double imagePadding = 4.0;
constexpr double titleGap = 8.0;
constexpr double titlePadding = 10.0;
// A fully hovered icon's badge is drawn at 1.2 times its size, blended from 1 by hover progress.
constexpr double badgeHoverScale = 1.2;

// Used both to measure the title in rowLayout and to draw it in paintTitle, so measured and drawn
// widths agree.
QFont titleFont()
{
    QFont font;
    font.setPixelSize(16);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

// The parts of the icon laid out as a horizontal row: along the row (x) and
// across it (y, downwards). A column dock shows them turned.
struct AppIconView::RowLayout {
    QSizeF size;
    QRectF image;
    // Empty unless revealsTitle holds; x runs along the row from the item's origin, and y is set
    // after the image is placed.
    QRectF title;
    // Set only while the indicator setting is on, spanning the whole row length, title included.
    std::optional<QRectF> indicator;
};

// Badge and title both start at 0, hidden, and spring or ease from there.
AppIconView::AppIconView(const DockViewServices &services, QWidget *parent)
    : DockIconView(services, parent), m_badgeAppearance(new AnimatedValue(0, services.animated(), this)),
      m_titleAppearance(new AnimatedValue(0, services.animated(), this))
{
    connect(m_badgeAppearance, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_titleAppearance, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
    // Changes to shape, indicator or badge settings repaint this icon on top of the hover group
    // the base class watches.
    repaintOnChangeOf({&DockSettingsWatcher::iconShapeChanged, &DockSettingsWatcher::indicatorChanged,
                       &DockSettingsWatcher::badgeChanged});
}

AppIconView::~AppIconView()
{
    // Cancels the repeating read and drops the file watch, both of whose callbacks capture this.
    stopBadgeRefresh();
}

void AppIconView::setAppIcon(const QIcon &icon)
{
    m_appIcon = icon;
    // The same icon may draw otherwise now (another icon theme).
    m_tileSource.reset();
    update();
}

void AppIconView::setAppName(const QString &name)
{
    if (m_appName == name)
        return;
    m_appName = name;
    // While the title is revealed its width enters rowLayout, so the item size can change.
    updateGeometry();
    update();
}

void AppIconView::setFilePath(const std::optional<QString> &path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    // The row keeps an icon across rebuilds: another application's count must not stay on it.
    setBadgeCount(0);
    // Off screen nothing is read; showEvent starts the reads when the icon appears.
    if (isVisible())
        startBadgeRefresh();
}

void AppIconView::setRunning(bool running)
{
    if (m_isRunning == running)
        return;
    m_isRunning = running;
    update();
}

void AppIconView::setFrontmost(bool frontmost)
{
    if (m_isFrontmost == frontmost)
        return;
    m_isFrontmost = frontmost;
    update();
}

void AppIconView::setDimmed(bool dimmed)
{
    if (m_dimmed == dimmed)
        return;
    m_dimmed = dimmed;
    update();
}

bool AppIconView::revealsTitle() const
{
    // Only in a row dock, while hovered, and when the selected hover effect asks for it; otherwise
    // rowLayout leaves the title out.
    return isHovered() && !verticalMode() && effectFor(true).revealTitle;
}

// With the indicator off and no title, an icon size of 48 gives image 56, along 56, content 56,
// across max(74, 56) = 74 and top 9, so the image sits at (0, 9, 56, 56) in a 56 by 74 row.
AppIconView::RowLayout AppIconView::rowLayout() const
{
    const double s = iconSize();
    const double image = s + 2 * imagePadding;
    const bool indicatorOn = setting(Keys::customDockOpenAppsIndicator);
    // For a Right position the indicator comes first across the row, before the image; for every
    // other position it comes after.
    const bool above = selectedPosition().is(DockPosition::Place::Right);

    RowLayout layout;
    double along = image;
    if (revealsTitle()) {
        // The text advance plus padding on both sides; paintTitle removes the same padding before
        // drawing the text.
        const double titleWidth = QFontMetricsF(titleFont()).horizontalAdvance(m_appName) + 2 * titlePadding;
        layout.title = QRectF(image + titleGap, 0, titleWidth, QFontMetricsF(titleFont()).height());
        along += titleGap + titleWidth;
    }
    const double indicatorRoom = OpenAppsIndicator::thickness + OpenAppsIndicator::padding;
    const double content = image + (indicatorOn ? stackSpacing + indicatorRoom : 0);
    // The row is at least 26 deeper than the icon; a taller stack sets the depth, and the stack is
    // centred in whatever room is left over.
    const double across = std::max(s + 26, content);
    double top = (across - content) / 2;
    if (indicatorOn && above) {
        layout.indicator = QRectF(0, top + OpenAppsIndicator::padding, along, OpenAppsIndicator::thickness);
        top += indicatorRoom + stackSpacing;
    }
    layout.image = QRectF(0, top, image, image);
    // Only the title's y moves, centring it on the image; a title that was never set stays empty,
    // and paintEvent skips it.
    layout.title.moveCenter(QPointF(layout.title.center().x(), layout.image.center().y()));
    if (indicatorOn && !above)
        layout.indicator = QRectF(0, top + image + stackSpacing, along, OpenAppsIndicator::thickness);
    layout.size = {along, across};
    return layout;
}

QSizeF AppIconView::itemSize() const
{
    // The same row size, turned for a column dock.
    return DockGeometry::rowToScreen(rowLayout().size, verticalMode());
}

QRectF AppIconView::iconSquare() const
{
    const RowLayout layout = rowLayout();
    const QRectF image = DockGeometry::rowToScreen(layout.image, layout.size, verticalMode())
                             .translated(itemRect().topLeft());
    // Takes the padding back off the layer, so a 56 layer yields the 48 icon square.
    return image.adjusted(imagePadding, imagePadding, -imagePadding, -imagePadding);
}

QPainterPath AppIconView::iconClip() const
{
    return iconShape(iconSquare());
}

QPainterPath AppIconView::iconShape(const QRectF &square) const
{
    // The circular-icons setting picks an inset circle; otherwise the shape is a square with
    // corner radius 8.
    if (setting(Keys::customDockCircularIcons))
        return InsetCircle{7}.path(square);
    QPainterPath path;
    path.addRoundedRect(square, 8, 8);
    return path;
}

// Clipping to the rounded shape is the costly part of drawing an icon; the
// hover animation repaints it many times over, so it is clipped once.
const QImage &AppIconView::iconTile() const
{
    const qreal ratio = devicePixelRatioF();
    const QSizeF size = iconSquare().size();
    // A new icon, square size, pixel ratio or shape setting redraws the tile; when all four match,
    // the cached tile is returned.
    TileSource source { m_appIcon.cacheKey(), size, ratio, setting(Keys::customDockCircularIcons) };
    if (source == m_tileSource)
        return m_tile;
    m_tileSource = source;
    // The pixmap is asked for in device pixels, so the tile stays sharp on high-density screens.
    const QPixmap pixmap = m_appIcon.pixmap((size * ratio).toSize());
    m_tile = makeTile(size, ratio, [&](QPainter &painter, const QRectF &square) {
        // A null pixmap leaves the tile transparent.
        if (pixmap.isNull())
            return;
        painter.setClipPath(iconShape(square));
        painter.drawPixmap(square, pixmap, QRectF(pixmap.rect()));
    });
    return m_tile;
}

std::optional<OpenAppsIndicator> AppIconView::openAppsIndicator() const
{
    if (!setting(Keys::customDockOpenAppsIndicator))
        return std::nullopt;
    OpenAppsIndicator::Input input;
    input.colorHex = setting(Keys::customDockOpenAppsIndicatorColor);
    input.fullBrightness = setting(Keys::customDockOpenAppsIndicatorFullBrightness);
    input.rectangular = setting(Keys::customDockRectangularOpenAppsIndicator);
    input.invertedFocused = setting(Keys::customDockInvertedFocusedOpenAppsIndicator);
    input.isRunning = m_isRunning;
    input.isFrontmost = m_isFrontmost;
    // This is the same Right-position test rowLayout uses, so the drawn indicator matches the
    // row's placement.
    input.above = selectedPosition().is(DockPosition::Place::Right);
    input.intensity = hoverAnimationIntensity();
    return OpenAppsIndicator::make(input);
}

QPointF AppIconView::indicatorCentre() const
{
    const RowLayout layout = rowLayout();
    // With no indicator the origin is returned; paintIndicator only asks after openAppsIndicator,
    // which is gated by the same setting, has returned one.
    if (!layout.indicator)
        return {};
    return DockGeometry::rowToScreen(layout.indicator->center(), layout.size, verticalMode()) + itemRect().topLeft();
}

bool AppIconView::showsBadge() const
{
    // The same two tests paintBadge applies before drawing.
    return m_badgeCount >= 1 && setting(Keys::customDockShowNotifications);
}

void AppIconView::startBadgeRefresh()
{
    // One read happens before anything is stopped, so an icon gets a count even where reads then
    // rest; stopping next keeps a second timer or watch from stacking.
    refreshBadgeCount();
    stopBadgeRefresh();
    // Reads that ask nothing, or can only answer as this one did, rest.
    if (!services().live() || !readsBadge())
        return;
    if (badgeCountSettled()) {
        restBadgeReads();
        return;
    }
    // Each tick reads again and, once settled, swaps the timer for the file watch; a change to
    // that file runs startBadgeRefresh again from the top.
    m_badgeTimer = services().scheduler->repeating(10s, this, [this] {
        refreshBadgeCount();
        if (badgeCountSettled()) {
            stopBadgeRefresh();
            restBadgeReads();
        }
    });
}

bool AppIconView::readsBadge() const
{
    return m_filePath && !m_filePath->isEmpty() && services().badgeCount;
}

bool AppIconView::badgeCountSettled() const
{
    // Dereferences the path, so it runs only after readsBadge has held.
    return services().badgeCountSettled && services().badgeCountSettled(*m_filePath);
}

void AppIconView::restBadgeReads()
{
    // The watch is keyed by this, which is what lets stopBadgeRefresh drop it with unwatch(this).
    SharedFileWatcher::shared().watch(this, *m_filePath, [this] { startBadgeRefresh(); });
}

void AppIconView::refreshBadgeCount()
{
    if (!readsBadge())
        return;
    // A missing count is taken as 0, which hides the badge.
    setBadgeCount(services().badgeCount(*m_filePath).value_or(0));
}

void AppIconView::setBadgeCount(qint64 count)
{
    if (count == m_badgeCount)
        return;
    m_badgeCount = count;
    // Springs toward shown for any count of 1 or more and toward hidden for 0; going from 3 to 5
    // re-springs to 1 with no visible change.
    m_badgeAppearance->springTo(m_badgeCount >= 1 ? 1.0 : 0.0, hoverAnimationDuration(), 0.65);
    update();
}

void AppIconView::stopBadgeRefresh()
{
    if (m_badgeTimer)
        services().scheduler->cancel(*m_badgeTimer);
    m_badgeTimer.reset();
    // Runs whether or not a timer was set, so a resting watch is dropped too.
    SharedFileWatcher::shared().unwatch(this);
}

void AppIconView::showEvent(QShowEvent *event)
{
    DockIconView::showEvent(event);
    startBadgeRefresh();
}

void AppIconView::hideEvent(QHideEvent *event)
{
    DockIconView::hideEvent(event);
    stopBadgeRefresh();
}

void AppIconView::hoverStateChanged()
{
    // The geometry test leaves out hover on purpose: when the pointer leaves, the item must also
    // shrink back.
    m_titleAppearance->easeTo(revealsTitle() ? 1.0 : 0.0, hoverAnimationDuration());
    if (effectFor(true).revealTitle && !verticalMode())
        updateGeometry();
}

void AppIconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Every later opacity multiplies the painter's, so badge, title and indicator fade with the
    // icon.
    if (m_dimmed)
        painter.setOpacity(0.4);

    const RowLayout layout = rowLayout();
    const QRectF image = DockGeometry::rowToScreen(layout.image, layout.size, verticalMode())
                             .translated(itemRect().topLeft());
    paintBackdrop(painter, image);

    paintTile(painter, image, iconSquare(), iconTile());

    paintBadge(painter);
    // The title rect is translated without turning, since titles only appear in row docks.
    if (!layout.title.isEmpty())
        paintTitle(painter, layout.title.translated(itemRect().topLeft()));
    paintIndicator(painter);
}

void AppIconView::paintBackdrop(QPainter &painter, const QRectF &layer) const
{
    const HoverEffect effect = currentEffect();
    // Clamped so the fill's alpha stays within 0 to 1 even if the animated value leaves that
    // range.
    const double appearance = std::clamp(hoverProgress(), 0.0, 1.0);
    if (!effect.backdrop || appearance <= 0)
        return;
    // The edge grows from its resting size to hoveredScale times it at full hover.
    const double edge = HoverBackdrop::edge(iconSize()) * (1 + (HoverBackdrop::hoveredScale - 1) * hoverProgress());
    QRectF shape(0, 0, edge, edge);
    shape.moveCenter(layer.center());
    QColor fill = systemGray();
    fill.setAlphaF(float(HoverBackdrop::opacity(hoverAnimationIntensity()) * appearance));
    const double radius = HoverBackdrop::cornerRadius(setting(Keys::customDockIconHoverBackdropShape));
    painter.fillPath(RoundedCorner{radius, UIRectCornerFlag::allCorners}.path(shape), fill);
}

void AppIconView::paintBadge(QPainter &painter) const
{
    const double appearance = std::clamp(m_badgeAppearance->value(), 0.0, 1.0);
    if (m_badgeCount < 1 || !setting(Keys::customDockShowNotifications) || appearance <= 0)
        return;
    NotificationBadge badge;
    badge.count = m_badgeCount;
    badge.iconSize = iconSize();
    badge.size = setting(Keys::customDockNotificationBadgeSize);
    badge.color = setting(Keys::customDockNotificationBadgeColor);
    badge.boldFont = setting(Keys::customDockNotificationBadgeBoldFont);
    badge.squareIcon = setting(Keys::customDockNotificationBadgeSquareIcon);
    badge.border = setting(Keys::customDockNotificationBadgeBorder);

    const QPointF centre = iconSquare().center()
        + NotificationBadge::offset(setting(Keys::customDockNotificationBadgePosition), iconSize());
    // At rest with the badge fully shown the scale is 1, at full hover 1.2, and while appearing it
    // grows from 0 with appearance.
    const double scale = (1 + (badgeHoverScale - 1) * hoverProgress()) * appearance;
    painter.save();
    painter.setOpacity(painter.opacity() * appearance);
    painter.translate(centre);
    painter.scale(scale, scale);
    badge.paint(painter);
    painter.restore();
}

void AppIconView::paintTitle(QPainter &painter, const QRectF &titleRect) const
{
    const double appearance = std::clamp(m_titleAppearance->value(), 0.0, 1.0);
    if (appearance <= 0)
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * appearance);
    // It comes in from the top edge.
    const QRectF rect = titleRect.translated(0, -(1 - appearance) * titleRect.height());
    QPainterPath clip;
    clip.addRoundedRect(rect, 6, 6);
    painter.setClipPath(clip);
    painter.setFont(titleFont());
    painter.setPen(Appearance::isDark() ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawText(rect.adjusted(titlePadding, 0, -titlePadding, 0), Qt::AlignCenter | Qt::TextSingleLine, m_appName);
    painter.restore();
}

void AppIconView::paintIndicator(QPainter &painter) const
{
    const std::optional<OpenAppsIndicator> indicator = openAppsIndicator();
    if (!indicator || indicator->opacity <= 0)
        return;
    // In a column dock the indicator lies across the screen's vertical axis, so its size is
    // transposed.
    QSizeF size = indicator->size * indicator->scale;
    if (verticalMode())
        size.transpose();
    QRectF shape(QPointF(), size);
    shape.moveCenter(indicatorCentre());
    // A radius of half the shorter side gives fully rounded ends.
    const double radius = std::min(shape.width(), shape.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter.save();
    painter.setOpacity(painter.opacity() * indicator->opacity);
    painter.fillPath(path, indicator->color);
    painter.restore();
}
