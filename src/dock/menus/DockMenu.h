#pragma once

#include "dock/menus/DockMenuEntry.h"

#include <QMenu>

// A context menu of the dock built from entries. Separators stay exactly where
// the entries put them. The application's menu tracking announces its opening
// and closing, as for every menu of the program.
class DockMenu : public QMenu {
    Q_OBJECT
public:
    explicit DockMenu(const DockMenuEntries &entries, QWidget *parent = nullptr);
};
