#include "dock/window/DockWindow.h"

#include "dock/view/DockView.h"
#include "dock/window/RevealStrip.h"
#include "dock/window/WindowLayerAnimator.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/BlurBehind.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/desktop/ScreenCoordinates.h"

#include <QPainterPath>
#include <QScreen>
#include <QRegion>

DockWindow::DockWindow(const DisplayInfo &display, FloatingWindow &floating, BlurBehind &blur,
                       const DockViewServices &services, DockItemSource *items, const DockViewMakers &makers,
                       std::unique_ptr<DockShelf> shelf, QWidget *parent)
    : QWidget(parent)
    , m_floating(floating)
    , m_blur(blur)
    , m_blendBackground(Keys::customDockBlendBackground, *services.defaults)
    , m_displayName(display.name)
    , m_content(new DockView(services, items, DockItemViewFactory::make(makers.itemViews),
                             DockPartFactory::make(makers.parts), std::move(shelf), this))
{
    FloatingWindow::prepare(this);
    followDisplayScreen();
    setDockFrame(initialFrame(display.frame));
    connect(m_content, &DockView::outlineChanged, this, &DockWindow::updateShape);
    m_blendBackground.onChanged(this, [this] { updateBlur(); });
}

DockWindow::~DockWindow() = default;

QRectF DockWindow::initialFrame(const QRectF &displayFrame)
{
    return QRectF(displayFrame.x() + (displayFrame.width() - 500.0) * 0.5, displayFrame.y() + 50.0, 500.0, 60.0);
}

void DockWindow::setDisplayName(const QString &name)
{
    m_displayName = name;
    followDisplayScreen();
}

// Qt places a window by its frame among the displays of its own X screen
// alone, all of which start at 0, 0 as the others do.
void DockWindow::followDisplayScreen()
{
    QScreen *display = QtScreens::screenNamed(m_displayName);
    if (!display || display == screen())
        return;
    // On another X screen the window is made anew, to be shown as the dock it was.
    const bool remade = isVisible() && !screen()->virtualSiblings().contains(display);
    if (remade)
        hide();
    setScreen(display);
    if (remade)
        orderIn();
}

void DockWindow::setDockFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    setGeometry(ScreenCoordinates::toQt(frame).toRect());
}

void DockWindow::setReservedStrip(const std::optional<ReservedStrip> &strip)
{
    if (strip == m_reservedStrip)
        return;
    m_reservedStrip = strip;
    if (isVisible())
        m_floating.reserveStrip(this, m_reservedStrip);
}

void DockWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_floating.reserveStrip(this, m_reservedStrip);
    updateBlur();
}

// A hidden dock keeps no space: other windows may use the whole display.
void DockWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_floating.reserveStrip(this, std::nullopt);
}

void DockWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->resize(size());
    updateShape();
}

void DockWindow::updateShape()
{
    updateBlur();
    // Without a compositor the translucent corners would be drawn black.
    if (FloatingWindow::compositing()) {
        clearMask();
        return;
    }
    // The dock view fills the window from its origin, so what it paints is the window's shape.
    setMask(m_content->paintedRegion());
}

// The blended background's translucent fill lies over the blur, where the compositor blurs.
void DockWindow::updateBlur()
{
    std::optional<QPainterPath> outline;
    if (m_blendBackground())
        outline = m_content->dockOutline();
    m_blur.set(this, outline);
}

void DockWindow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit pointerLeft();
}

void DockWindow::orderIn()
{
    WindowLayerAnimator::restore(this, m_content);
    if (m_revealStrip)
        m_revealStrip->orderOut();
    if (isVisible())
        return;
    m_floating.makeDock(this);
    show();
    m_floating.placeOnEveryDesktop(this);
}

void DockWindow::orderOut()
{
    hide();
    WindowLayerAnimator::restore(this, m_content);
    if (m_revealStrip)
        m_revealStrip->orderIn();
}

void DockWindow::addRevealStrip()
{
    if (!m_revealStrip)
        m_revealStrip = std::make_unique<RevealStrip>(m_floating);
}

void DockWindow::playShowAnimation(const RevealAnimation &animation)
{
    WindowLayerAnimator::animateShow(this, m_content, animation);
}

void DockWindow::playHideAnimation(const RevealAnimation &animation)
{
    WindowLayerAnimator::animateHide(this, m_content, animation);
}
