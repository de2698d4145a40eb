/*
 * Ties the toggle to the login-item service: a flip asks the service to change, then shows
 * whatever the service reports, not what was asked for.
 */
#include "kit/pages/LaunchAtLoginToggle.h"

#include "platform/xdg/LoginItemService.h"

LaunchAtLoginToggle::LaunchAtLoginToggle(LoginItemService &service, QWidget *parent)
    : ToggleSwitch(parent)
    , m_service(service)
{
    setChecked(m_service.isEnabled());
}

void LaunchAtLoginToggle::nextCheckState()
{
    m_service.setEnabled(!isChecked());
    setChecked(m_service.isEnabled());
}

void LaunchAtLoginToggle::aboutToAppear()
{
    setChecked(m_service.isEnabled());
}
