/*
 * Gives a QAbstractButton an accessibility interface whose role, value and extra state come from a
 * Traits value. The name falls back to the button's text. The state mirrors whether it is down,
 * checkable or checked, and a menu role adds a popup. The click action is offered only while the
 * button is enabled; performing it clicks the button.
 */
#include "kit/controls/ButtonAccessible.h"

#include <QAbstractButton>

ButtonAccessible::ButtonAccessible(QAbstractButton *button, Traits traits)
    : QAccessibleWidget(button, traits.role)
    , m_traits(std::move(traits))
{
}

QAbstractButton *ButtonAccessible::button() const
{
    // widget() is the button handed to the constructor, so the cast holds.
    return static_cast<QAbstractButton *>(widget());
}

QString ButtonAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // An explicit accessible name wins; otherwise a button showing "Save" is announced as
        // "Save".
        return button()->accessibleName().isEmpty() ? button()->text() : button()->accessibleName();
    case QAccessible::Value:
        // Without a value callback the value is empty.
        return m_traits.value ? m_traits.value() : QString();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State ButtonAccessible::state() const
{
    // The state is rebuilt from the button on every query.
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    if (button()->isCheckable()) {
        state.checkable = true;
        state.checked = button()->isChecked();
    }
    if (m_traits.role == QAccessible::ButtonMenu)
        state.hasPopup = true;
    // The traits' hook runs last, so it can override anything set above, including pressed or
    // checked.
    if (m_traits.state)
        m_traits.state(state);
    return state;
}

const QString &ButtonAccessible::clickAction() const
{
    // One action name per role; doAction and keyBindingsForAction match against the same name.
    return m_traits.role == QAccessible::ButtonMenu ? showMenuAction() : pressAction();
}

QStringList ButtonAccessible::actionNames() const
{
    if (!button()->isEnabled())
        return QAccessibleWidget::actionNames();
    return QStringList { clickAction() } + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == clickAction()) {
        if (button()->isEnabled())
            button()->click();
        // A disabled button's click action returns here without reaching the base class.
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList ButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    // The bit test holds for every policy that includes Tab focus, such as StrongFocus. Only then
    // is Space reported as the action's key.
    if (actionName == clickAction() && button()->focusPolicy() & Qt::TabFocus)
        return { QStringLiteral("Space") };
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
