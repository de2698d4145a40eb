/*
 * Places a one-point strip along the dock's screen edge and reports the pointer entering and
 * leaving it. area() works out the rectangle from the dock's position. setArea() moves the window
 * there, and orderIn() and orderOut() record whether the strip is wanted, so a show asked for
 * before the first setArea() happens as soon as the area arrives.
 */
#include "dock/window/RevealStrip.h"

#include "items/DockPosition.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/desktop/ScreenCoordinates.h"

namespace {

constexpr double thickness = 1.0;

} // namespace

RevealStrip::RevealStrip(FloatingWindow &floating)
    : m_floating(floating)
{
    FloatingWindow::prepare(this);
}

// Left and right strips take the dock's height at the display's side. Because y grows upwards, a
// top dock's strip sits at displayFrame.bottom() - 1. Example: display 0,0 1920x1080 with a bottom
// dock at x 500, width 900, gives the strip (500, 0, 900, 1).
QRectF RevealStrip::area(const DockPosition &position, const QRectF &dockFrame, const QRectF &displayFrame)
{
    if (position.is(DockPosition::Place::Left))
        return QRectF(displayFrame.left(), dockFrame.y(), thickness, dockFrame.height());
    if (position.is(DockPosition::Place::Right))
        return QRectF(displayFrame.right() - thickness, dockFrame.y(), thickness, dockFrame.height());
    if (position.isTop())
        return QRectF(dockFrame.x(), displayFrame.bottom() - thickness, dockFrame.width(), thickness);
    return QRectF(dockFrame.x(), displayFrame.y(), dockFrame.width(), thickness);
}

void RevealStrip::setArea(const QRectF &area)
{
    // toAlignedRect rounds outwards to whole pixels after the conversion to Qt's top-left
    // coordinates.
    setGeometry(ScreenCoordinates::toQt(area).toAlignedRect());
    m_placed = true;
    // Carries out an orderIn() that came while the strip had no area yet.
    if (m_wanted)
        orderIn();
}

void RevealStrip::orderIn()
{
    m_wanted = true;
    // Anywhere else it would take the pointer from other windows.
    if (!m_placed || isVisible())
        return;
    m_floating.makeDock(this);
    show();
    m_floating.placeOnEveryDesktop(this);
}

void RevealStrip::orderOut()
{
    // Clearing the wish keeps a later setArea() from showing the strip again.
    m_wanted = false;
    hide();
}

void RevealStrip::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit entered();
}

void RevealStrip::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit left();
}

