/*
 * A top-level dock window holding one FloatingUI that is resized to fill it. The frame is kept in
 * screen coordinates and converted to Qt's coordinates when applied. The window's shape follows
 * the corner radius setting: no mask with a compositor, and a rounded mask without one. orderIn
 * and orderOut show and hide the window, and both reset the layer animator's state on the content.
 */
#include "dock/DockWindow.h"

#include "dock/FloatingUI.h"
#include "dock/WindowLayerAnimator.h"
#include "items/SettingsKeys.h"
#include "platform/FloatingWindow.h"
#include "platform/ScreenCoordinates.h"

#include <QPainterPath>
#include <QRegion>

#include <algorithm>

DockWindow::DockWindow(const DisplayInfo &display, QWidget *parent)
    : QWidget(parent)
    , m_cornerRadius(Keys::customDockCornerRadiusWhole)
    , m_displayName(display.name)
    , m_content(new FloatingUI(this))
{
    FloatingWindow::prepare(this);
    setDockFrame(initialFrame(display.frame));
    m_cornerRadius.onChanged(this, [this] { updateShape(); });
}

QRectF DockWindow::initialFrame(const QRectF &displayFrame)
{
    // A 500×60 frame centred across the display, 50 points from its origin edge: on a display at x
    // 0 that is 1440 wide, x is 470.
    return QRectF(displayFrame.x() + (displayFrame.width() - 500.0) * 0.5, displayFrame.y() + 50.0, 500.0, 60.0);
}

void DockWindow::setDockFrame(const QRectF &frame)
{
    // An unchanged frame skips setGeometry and the resize and reshaping that follow it.
    if (frame == m_frame)
        return;
    m_frame = frame;
    setGeometry(ScreenCoordinates::toQt(frame).toRect());
}

void DockWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->resize(size());
    updateShape();
}

void DockWindow::updateShape()
{
    // Without a compositor the translucent corners would be drawn black.
    if (FloatingWindow::compositing()) {
        clearMask();
        return;
    }
    // The radius is clamped to half the shorter side: a 60-high window allows at most 30, and a
    // negative setting becomes 0.
    const double radius = std::clamp<double>(m_cornerRadius(), 0.0,
                                             std::min(width(), height()) / 2.0);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), radius, radius);
    // The mask is a pixel polygon, so its rounded corners are not antialiased.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void DockWindow::orderIn()
{
    // The restore runs even when the window is already visible, before the early return.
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
