#pragma once

#include "kit/popovers/DropdownItem.h"

#include <QWidget>

class DropdownHighlight;

// The "Add Dock Content" list: "App...", "Spacer", "Website..." and
// "Launchpad", ids 0 to 3; the page acts on the chosen id.
class AddDockContentMenu : public QWidget {
    Q_OBJECT
public:
    enum Item { App = 0, Spacer = 1, Website = 2, Launchpad = 3 };

    AddDockContentMenu(
        DropdownHighlight &highlight, DropdownItem::Handler handleAddContentSelection, QWidget *parent = nullptr);
};
