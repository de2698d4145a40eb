/*
 * Presents a DropdownItem to assistive technology as a list item. Each query reads its name,
 * description, state and single press action from the row's data and the shared highlight.
 * Pressing it is forwarded to activate.
 */
#include "kit/popovers/DropdownItemAccessible.h"

#include "kit/popovers/DropdownItem.h"

DropdownItemAccessible::DropdownItemAccessible(DropdownItem *item)
    : QAccessibleWidget(item, QAccessible::ListItem)
{
}

DropdownItem *DropdownItemAccessible::item() const
{
    return static_cast<DropdownItem *>(widget());
}

QString DropdownItemAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return item()->row().title;
    case QAccessible::Description:
        return item()->row().subtitle.value_or(QString());
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State DropdownItemAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const DropdownItem::Row &row = item()->row();
    state.selectable = true;
    state.selected = row.isSelected;
    state.disabled = state.disabled || row.isDisabled;
    state.focusable = true;
    // Focused only while highlighted and the list holds the keyboard. hotTracked follows the
    // highlight alone, so a hovered row in an unfocused list is tracked but not focused.
    state.focused = item()->isHighlighted() && item()->listHasKeyboard();
    state.hotTracked = item()->isHighlighted();
    return state;
}

QStringList DropdownItemAccessible::actionNames() const
{
    // Disabled rows offer no action; doAction still calls activate, which itself ignores disabled
    // rows.
    return item()->row().isDisabled ? QStringList() : QStringList { pressAction() };
}

void DropdownItemAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        item()->activate();
}

QStringList DropdownItemAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return { QStringLiteral("Return") };
    return {};
}
