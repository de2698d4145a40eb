#include "dock/window/DockWindow.h"

#include "dock/view/DockView.h"
#include "dock/window/WindowLayerAnimator.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/BlurBehind.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/desktop/ScreenCoordinates.h"

#include <QPainterPath>
#include <QRegion>

DockWindow::DockWindow(const DisplayInfo &display, DockItemSource *items, const DockViewMakers &makers,
                       std::unique_ptr<DockShelf> shelf, QWidget *parent)
    : QWidget(parent)
    , m_displayName(display.name)
    , m_content(new DockView(DockViewServices::shared(), items, DockItemViewFactory::make(makers.itemViews),
                             DockPartFactory::make(makers.parts), std::move(shelf), this))
{
    FloatingWindow::prepare(this);
    setDockFrame(initialFrame(display.frame));
    connect(m_content, &DockView::outlineChanged, this, &DockWindow::updateShape);
    Setting<bool>(Keys::customDockBlendBackground).onChanged(this, [this] { updateBlur(); });
}

QRectF DockWindow::initialFrame(const QRectF &displayFrame)
{
    return QRectF(displayFrame.x() + (displayFrame.width() - 500.0) * 0.5, displayFrame.y() + 50.0, 500.0, 60.0);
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
        FloatingWindow::reserveStrip(this, m_reservedStrip);
}

void DockWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FloatingWindow::reserveStrip(this, m_reservedStrip);
    updateBlur();
}

// A hidden dock keeps no space: other windows may use the whole display.
void DockWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FloatingWindow::reserveStrip(this, std::nullopt);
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
    if (Setting<bool>(Keys::customDockBlendBackground).value())
        outline = m_content->dockOutline();
    BlurBehind::set(this, outline);
}

void DockWindow::orderIn()
{
    WindowLayerAnimator::restore(this, m_content);
    if (isVisible())
        return;
    show();
    FloatingWindow::placeOnEveryDesktop(this);
}

void DockWindow::orderOut()
{
    hide();
    WindowLayerAnimator::restore(this, m_content);
}

void DockWindow::playShowAnimation(const RevealAnimation &animation)
{
    WindowLayerAnimator::animateShow(this, m_content, animation);
}

void DockWindow::playHideAnimation(const RevealAnimation &animation)
{
    WindowLayerAnimator::animateHide(this, m_content, animation);
}
