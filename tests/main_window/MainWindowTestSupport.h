#pragma once

#include "kit/popovers/DropdownItem.h"
#include "kit/popovers/PopoverState.h"
#include "main_window/ContentView.h"

#include <QKeyEvent>
#include <QTest>

// The rows of the dropdown list the main window shows.
inline QList<DropdownItem *> dropdownRows(const PopoverState &popover)
{
    QWidget *content = popover.content();
    return content ? content->findChildren<DropdownItem *>() : QList<DropdownItem *>();
}

inline DropdownItem *dropdownRow(const PopoverState &popover, int id)
{
    for (DropdownItem *row : dropdownRows(popover)) {
        if (row->row().itemID == id)
            return row;
    }
    return nullptr;
}

// A key as the open list receives it.
inline void pressInList(const PopoverState &popover, Qt::Key key)
{
    const QList<DropdownItem *> rows = dropdownRows(popover);
    QVERIFY(!rows.isEmpty());
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    rows.first()->handleDropdownKey(&event);
}

// Shows the window and waits for its update check to be answered, so that no
// reply of this test arrives in the next one.
inline bool showAndAwaitUpdateCheck(ContentView &view)
{
    view.show();
    return QTest::qWaitFor([&] { return !view.updateResponseMessage().isEmpty(); }, 10'000);
}
