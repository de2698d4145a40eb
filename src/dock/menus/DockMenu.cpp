#include "dock/menus/DockMenu.h"

#include "platform/look/Symbols.h"

DockMenu::DockMenu(const DockMenuEntries &entries, QWidget *parent)
    : QMenu(parent)
{
    setSeparatorsCollapsible(false);
    // Room above the first entry and below the last: a separator there would
    // otherwise lie under the menu's frame.
    setContentsMargins(0, 4, 0, 4);
    for (const DockMenuEntry &entry : entries) {
        if (entry.isSeparator()) {
            addSeparator();
            continue;
        }
        QAction *action = addAction(entry.title);
        if (!entry.symbol.isEmpty())
            action->setIcon(Symbols::icon(entry.symbol));
        if (entry.action)
            connect(action, &QAction::triggered, this, entry.action);
    }
}
