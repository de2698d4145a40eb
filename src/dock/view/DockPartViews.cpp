/*
 * Gives the dock's own parts: a DockClock, a background menu wired to open the main window and to
 * quit, and a FileDropZone shaped for the dock's orientation and corner radius.
 */
#include "dock/view/DockPartViews.h"

#include "dock/clock/DockClock.h"
#include "dock/menus/DockBackgroundMenu.h"
#include "dock/menus/DockMenu.h"
#include "dock/view/FileDropZone.h"
#include "items/SettingsKeys.h"

DockPartViews::DockPartViews(Actions actions, UserDefaults &defaults)
    : m_actions(std::move(actions)), m_defaults(defaults)
{
}

QWidget *DockPartViews::createClockView(const DockViewServices &services, QWidget *parent)
{
    return new DockClock(services, parent);
}

QMenu *DockPartViews::createBackgroundMenu(QWidget *parent)
{
    return new DockMenu(dockBackgroundMenu(m_actions.openAppWindow, m_actions.terminateApp), parent);
}

QWidget *DockPartViews::createDropZone(bool vertical, QWidget *parent)
{
    auto *zone = new FileDropZone(parent);
    zone->setVertical(vertical);
    // The radius is read once, when the zone is made, so a later change shows only on the next
    // zone.
    zone->setCornerRadius(double(Setting<qint64>(Keys::customDockCornerRadiusWhole, m_defaults)()));
    return zone;
}
