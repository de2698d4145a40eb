#pragma once

#include "custom_settings/SettingsColumn.h"
#include "kit/pages/PaneServices.h"

// The notification badges' settings, shown in the components sheet: size,
// corner, colour, border, weight and shape. Its lists open in the sheet's popover.
class NotificationSettings : public SettingsColumn {
    Q_OBJECT
public:
    explicit NotificationSettings(const PaneServices &services, QWidget *parent = nullptr);

private:
    const PaneServices m_services;
};
