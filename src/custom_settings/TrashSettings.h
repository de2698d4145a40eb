#pragma once

#include "custom_settings/SettingsColumn.h"

class DropdownList;

// The dock trash can's settings, shown in the components sheet: its tile,
// image, size and tile theme. Its lists open in the sheet's popover.
class TrashSettings : public SettingsColumn {
    Q_OBJECT
public:
    explicit TrashSettings(QWidget *parent = nullptr);

    DropdownList &trashIconList() const { return *m_trashIcon; }

private:
    DropdownList *m_trashIcon;
};
