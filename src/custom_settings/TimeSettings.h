#pragma once

#include "custom_settings/SettingsColumn.h"
#include "kit/pages/PaneServices.h"
#include "platform/settings/Setting.h"

class DropdownList;

// The dock clock's settings, shown in the components sheet: its style and,
// for the digital clock, the date and the look of the time label. Its lists
// open in the sheet's popover.
class TimeSettings : public SettingsColumn {
    Q_OBJECT
public:
    explicit TimeSettings(const PaneServices &services, QWidget *parent = nullptr);

    DropdownList &fontWeightList() const { return *m_fontWeight; }

private:
    const PaneServices m_services;
    void showDigitalRows();

    Setting<QString> m_clockStyle;
    DropdownList *m_fontWeight;
    QList<QWidget *> m_digitalRows;
};
