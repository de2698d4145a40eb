#pragma once

#include "custom_settings/SettingsColumn.h"
#include "kit/pages/PaneServices.h"

class DropdownList;

// The dock trash can's settings, shown in the components sheet: its tile,
// image, size and tile theme. Its lists open in the sheet's popover.
class TrashSettings : public SettingsColumn {
    Q_OBJECT
public:
    explicit TrashSettings(const PaneServices &services, QWidget *parent = nullptr);

    DropdownList &trashIconList() const { return *m_trashIcon; }

private:
    const PaneServices m_services;
    DropdownList *m_trashIcon;
};
