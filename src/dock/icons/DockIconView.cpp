/*
 * Base for dock items: it takes hover, click and context-menu input, animates hover and press
 * through two animated values, and draws a layer through the current HoverEffect. That effect is
 * blended between rest and hover by hover progress, turned for column docks when the subclass
 * asks, and shrunk by up to 10% while pressed. Entering springs the hover value, refreshes the
 * icon's screen rectangle, schedules the hover label after 50 ms and may sound; leaving cancels
 * the label and hides the overlay. A click suppresses hover sounds, springs the press, runs the
 * click callback and releases after 150 ms, and hover sounds resume 100 ms after that. Hover
 * sounds are spaced at least 500 ms apart per icon and 50 ms apart across icons that share the
 * process-wide time.
 */
#include "dock/icons/DockIconView.h"

#include "dock/drawing/DropShadow.h"
#include "dock/geometry/AnimatedValue.h"
#include "dock/geometry/DockGeometry.h"
#include "dock/menus/DockMenuPlacement.h"
#include "dock/model/DockSettingsWatcher.h"
#include "dock/overlay/AbsoluteScreenGeometryReader.h"
#include "dock/overlay/FloatingOverlayManager.h"
#include "items/SettingsKeys.h"
#include "platform/look/Appearance.h"
#include "platform/sound/SoundPlayer.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include <chrono>
#include <cmath>
#include <iostream>

using namespace std::chrono_literals;

namespace {

// One for the whole process: two icons entered in quick succession sound once.
std::optional<QDateTime> lastSharedHoverSound;

// Spring damping for the hover value; the press spring uses its own response and damping below.
constexpr double hoverDamping = 0.65;
constexpr double pressResponse = 0.2;
constexpr double pressDamping = 0.5;
// Device pixels of clear border around an icon's tile.
constexpr int tileBorder = 1;

// A turn about the vertical axis seen with the perspective of a viewer
// `distance` away from the plane.
QTransform turnAboutVerticalAxis(double degrees, double distance)
{
    // At 0 degrees this is the identity; x is foreshortened by the cosine and divided by 1 −
    // x·sin/distance, so one side of the layer looks nearer than the other.
    const double radians = qDegreesToRadians(degrees);
    return QTransform(std::cos(radians), 0, -std::sin(radians) / distance, 0, 1, 0, 0, 0, 1);
}

} // namespace

// Each setting is read through the shared defaults; the geometry reader asks iconArea for the
// rectangle to track and hands back its screen position through updateIconScreenRect.
DockIconView::DockIconView(const DockViewServices &services, QWidget *parent)
    : QWidget(parent), m_services(services),
      m_duration(Keys::customDockIconHoverAnimationDuration, *services.defaults),
      m_intensity(Keys::customDockIconHoverAnimationIntensity, *services.defaults),
      m_position(Keys::customDockPosition, *services.defaults),
      m_showLabel(Keys::customDockShowAppNameHoverLabel, *services.defaults),
      m_playHoverSound(Keys::customDockIconHoverPlaySound, *services.defaults),
      m_playClickSound(Keys::customDockIconClickPlaySound, *services.defaults),
      m_volume(Keys::customDockIconHoverSoundVolume, *services.defaults),
      m_selectedAnimation(HoverAnimations::played(Keys::customDockIconHoverAnimation.defaultValue)),
      m_hover(new AnimatedValue(0, services.animated(), this)),
      m_click(new AnimatedValue(0, services.animated(), this)),
      m_geometryReader(new AbsoluteScreenGeometryReader(
          this, *services.scheduler, [this] { return iconArea(); },
          [this](const QRectF &rect) { updateIconScreenRect(rect); }))
{
    setAttribute(Qt::WA_Hover);
    connect(m_hover, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_click, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
    repaintOnChangeOf({&DockSettingsWatcher::hoverChanged});
}

void DockIconView::repaintOnChangeOf(std::initializer_list<void (DockSettingsWatcher::*)()> groups)
{
    // Each listed settings signal repaints this icon; subclasses add their own groups.
    const DockSettingsWatcher &settings = settingsWatcher();
    for (const auto changed : groups)
        connect(&settings, changed, this, qOverload<>(&QWidget::update));
}

DockIconView::~DockIconView()
{
    // A label shown for this icon must not outlive it.
    if (m_isHovered && m_services.overlay)
        m_services.overlay->hideOverlay();
}

void DockIconView::setSelectedAnimation(HoverAnimation animation)
{
    if (m_selectedAnimation == animation)
        return;
    m_selectedAnimation = animation;
    update();
}

void DockIconView::setIconSize(double size)
{
    // Bounded first, so a value that bounds to the current size changes nothing.
    size = DockGeometry::boundedLength(size);
    if (m_iconSize == size)
        return;
    m_iconSize = size;
    updateGeometry();
    update();
}

void DockIconView::setVerticalMode(bool vertical)
{
    if (m_verticalMode == vertical)
        return;
    m_verticalMode = vertical;
    updateGeometry();
    update();
}

void DockIconView::setOverflowMargin(double margin)
{
    if (m_overflowMargin == margin)
        return;
    m_overflowMargin = margin;
    updateGeometry();
    update();
}

QRectF DockIconView::itemRect() const
{
    // The item is inset by the overflow margin on every side: an item of 56 by 74 with margin 10
    // sits at (10, 10) in a 76 by 94 widget.
    return QRectF(QPointF(m_overflowMargin, m_overflowMargin), itemSize());
}

QSize DockIconView::sizeHint() const
{
    const QSizeF item = itemSize();
    return QSizeF(item.width() + 2 * m_overflowMargin, item.height() + 2 * m_overflowMargin).toSize();
}

void DockIconView::setSharedLastHoverSoundTime(std::optional<QDateTime> time)
{
    // Sets the process-wide time that considerHoverSound checks for shared spacing.
    lastSharedHoverSound = std::move(time);
}

HoverEffect DockIconView::effectFor(bool hovered) const
{
    return HoverEffect::named(m_selectedAnimation, hovered, hoverAnimationIntensity());
}

HoverEffect DockIconView::hoverEffect() const
{
    const HoverEffect effect = effectFor(m_isHovered);
    // The end state, not a blend; showTooltip places the label clear of this.
    return effectsTurnWithRow() && m_verticalMode ? effect.turnedClockwise() : effect;
}

double DockIconView::hoverProgress() const
{
    return m_hover->value();
}

double DockIconView::clickProgress() const
{
    return m_click->value();
}

HoverEffect DockIconView::currentEffect() const
{
    HoverEffect effect = HoverEffect::blend(effectFor(false), effectFor(true), hoverProgress());
    if (effectsTurnWithRow() && m_verticalMode)
        effect = effect.turnedClockwise();
    // A full press gives 0.9 of the blended scale.
    effect.scale *= 1.0 - 0.1 * clickProgress();
    return effect;
}

void DockIconView::paintWithEffect(QPainter &painter, const QRectF &layer,
                                   const std::function<void(QPainter &)> &paintLayer) const
{
    // Read as applied to a point, the steps move the layer's centre to the origin, scale, turn,
    // and move it back with the effect's offset, so scale and turn act about the centre. The
    // distance is at least 2, so the perspective term never divides by zero.
    const HoverEffect effect = currentEffect();
    const QPointF centre = layer.center();
    QTransform transform;
    transform.translate(centre.x() + effect.offset.x(), centre.y() + effect.offset.y());
    transform = turnAboutVerticalAxis(effect.flipDegrees + effect.spinDegrees, 2 * std::max(1.0, layer.width()))
        * transform;
    transform.scale(effect.scale, effect.scale);
    transform.translate(-centre.x(), -centre.y());

    painter.save();
    painter.setOpacity(painter.opacity() * effect.opacity);
    // Without a visible shadow the layer is drawn straight through the transform.
    if (effect.shadowRadius <= 0 || effect.shadowColor.alpha() == 0) {
        painter.setTransform(transform, true);
        paintLayer(painter);
        painter.restore();
        return;
    }

    // The shadow follows the drawn shape, so the layer is drawn once off-screen.
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        imagePainter.setRenderHints(painter.renderHints());
        imagePainter.setTransform(transform, true);
        paintLayer(imagePainter);
    }
    painter.drawImage(effect.shadowOffset, DropShadow::of(image, effect.shadowColor, effect.shadowRadius * ratio));
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

QImage DockIconView::makeTile(
    const QSizeF &size, qreal ratio, const std::function<void(QPainter &, const QRectF &square)> &paint)
{
    // The tile is the square in device pixels plus a one-pixel clear border: size 48 at ratio 2
    // gives a 98 by 98 image with the square at (0.5, 0.5).
    QImage tile((size * ratio).toSize() + QSize(2 * tileBorder, 2 * tileBorder), QImage::Format_ARGB32_Premultiplied);
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    {
        QPainter painter(&tile);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        paint(painter, QRectF(QPointF(tileBorder, tileBorder) / ratio, size));
    }
    return tile;
}

void DockIconView::paintTile(QPainter &painter, const QRectF &layer, const QRectF &square, const QImage &tile) const
{
    // The border in logical units, 0.5 at ratio 2, so tileRect covers exactly the tile's image,
    // border included.
    const double border = tileBorder / tile.devicePixelRatio();
    const QRectF tileRect = square.adjusted(-border, -border, border, border);
    paintWithEffect(painter, layer, [&](QPainter &p) {
        // The tile's clear border smooths its edges, also enlarged or turned;
        // antialiasing them again would split the fill into many more spans.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawImage(tileRect, tile);
    });
}

double DockIconView::hoverLabelShadowOpacity() const
{
    return Appearance::isDark() ? 0.4 : 0.15;
}

bool DockIconView::hoverLabelEnabled() const
{
    return m_showLabel();
}

void DockIconView::handleHover(bool hovering)
{
    // The spring restarts on every call, but hoverStateChanged runs only on a real change.
    m_hover->springTo(hovering ? 1.0 : 0.0, hoverAnimationDuration(), hoverDamping);
    const bool changed = m_isHovered != hovering;
    m_isHovered = hovering;
    if (changed)
        hoverStateChanged();
    update();

    if (!hovering) {
        cancelTooltip();
        if (m_services.overlay)
            m_services.overlay->hideOverlay();
        // When hoverSoundOnLeave() holds, leaving can sound too, under the same spacing.
        if (hoverSoundOnLeave())
            considerHoverSound();
        return;
    }
    // Cancelled first, so at most one label is ever pending.
    cancelTooltip();
    // Refreshes the icon's screen rectangle that showTooltip places the label beside.
    m_geometryReader->update();
    if (hoverLabelEnabled()) {
        m_tooltipWorkItem = m_services.scheduler->singleShot(50ms, this, [this] {
            // Cleared before showing, so a later cancelTooltip does not cancel a finished task.
            m_tooltipWorkItem.reset();
            showTooltip();
        });
    }
    considerHoverSound();
}

void DockIconView::considerHoverSound()
{
    // No sound while the setting is off, during a click, or until 100 ms after its release.
    if (!m_playHoverSound() || m_isClicked || m_suppressHoverSound)
        return;
    const QDateTime now = m_services.scheduler->now();
    // A clock set back counts as time gone by; else no icon would sound until it caught up.
    const auto spaced = [&now](const std::optional<QDateTime> &last, qint64 milliseconds) {
        if (!last)
            return true;
        const qint64 since = last->msecsTo(now);
        return since > milliseconds || since < 0;
    };
    const bool ownSpacing = spaced(m_lastHoverSoundTime, 500);
    // Icons that don't use shared spacing skip the 50 ms check and never set the shared time.
    const bool sharedSpacing = !usesSharedHoverSoundSpacing() || spaced(lastSharedHoverSound, 50);
    if (!ownSpacing || !sharedSpacing)
        return;
    playHoverSound();
    m_lastHoverSoundTime = now;
    if (usesSharedHoverSoundSpacing())
        lastSharedHoverSound = now;
}

void DockIconView::cancelTooltip()
{
    if (m_tooltipWorkItem)
        m_services.scheduler->cancel(*m_tooltipWorkItem);
    m_tooltipWorkItem.reset();
}

void DockIconView::showTooltip()
{
    if (!m_services.overlay)
        return;
    // Below a dock at the top of the screen, above every other dock, clear of
    // the icon as its hover effect draws it.
    const HoverLabel label { hoverLabelText(), hoverLabelShadowOpacity() };
    const QPointF centre
        = label.centreBeside(m_iconScreenRect, hoverEffect(), selectedPosition().mentionsTop());
    m_services.overlay->showHoverLabel(label, centre.x(), centre.y(), 2.5, false);
}

void DockIconView::handleIconClick()
{
    // Set before the press so a hover during the click stays silent.
    m_suppressHoverSound = true;
    if (m_playClickSound())
        playClickSound();
    m_isClicked = true;
    m_click->springTo(1.0, pressResponse, pressDamping);
    if (m_onClick)
        m_onClick();
    // Every click runs its own sequence to the end.
    m_services.scheduler->singleShot(150ms, this, [this] { endIconClick(); });
}

void DockIconView::endIconClick()
{
    m_isClicked = false;
    m_click->springTo(0.0, pressResponse, pressDamping);
    // Hover sounds stay off for 100 ms after the press is released.
    m_services.scheduler->singleShot(100ms, this, [this] { resumeHoverSound(); });
}

void DockIconView::resumeHoverSound()
{
    m_suppressHoverSound = false;
}

void DockIconView::playHoverSound()
{
    if (!m_services.sounds)
        return;
    const auto outcome = m_services.sounds->play(
        QStringLiteral("IconHoverSound"), float(m_volume()), [](const QString &description) {
            std::cout << "Error playing hover sound: " << description.toStdString() << std::endl;
        });
    // A missing file is reported only when the subclass asks; AppIconView does not.
    if (outcome == SoundPlayer::Outcome::Missing && reportsMissingSound())
        std::cout << "Sound file not found" << std::endl;
}

void DockIconView::playClickSound()
{
    if (!m_services.sounds)
        return;
    const double volume = m_volume();
    const auto outcome = m_services.sounds->play(
        QStringLiteral("IconClickSound"), float(volume + volume), [](const QString &description) {
            std::cout << "Error playing click sound: " << description.toStdString() << std::endl;
        });
    if (outcome == SoundPlayer::Outcome::Missing && reportsMissingSound())
        std::cout << "Sound file not found" << std::endl;
}

void DockIconView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    handleHover(true);
}

void DockIconView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    handleHover(false);
}

void DockIconView::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void DockIconView::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs an armed left press released inside the widget, overflow margin included, so
    // dragging out before release cancels it.
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap)
        handleIconClick();
}

void DockIconView::contextMenuEvent(QContextMenuEvent *event)
{
    // Ignored when no menu is shown, so the event passes to the parent.
    if (!showContextMenu())
        event->ignore();
}

QMenu *DockIconView::showContextMenu()
{
    if (!m_contextMenuFactory)
        return nullptr;
    QMenu *menu = m_contextMenuFactory(this);
    if (!menu)
        return nullptr;
    // The menu deletes itself when closed; the returned pointer is only good until then.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the dock, across from the icon: the icon's span along the dock,
    // the dock window's across it, which its hover effects stay inside.
    const QRect item = itemRect().toAlignedRect().translated(mapTo(window(), QPoint(0, 0)));
    // In a row dock the anchor keeps the window's top and height and takes the item's x and width:
    // a window at (100, 900, 600, 80) with an item at x 120, width 56 gives (220, 900, 56, 80).
    QRect anchor = window()->geometry();
    if (m_verticalMode)
        anchor.setRect(anchor.left(), anchor.top() + item.top(), anchor.width(), item.height());
    else
        anchor.setRect(anchor.left() + item.left(), anchor.top(), item.width(), anchor.height());
    // Falls back to this widget's screen; with neither, an empty rect is passed as the available
    // area.
    const QScreen *screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = this->screen();
    menu->popup(DockMenuPlacement::topLeft(
        anchor, menu->sizeHint(), selectedPosition(), screen ? screen->availableGeometry() : QRect()));
    return menu;
}
