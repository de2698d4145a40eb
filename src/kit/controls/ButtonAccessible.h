#pragma once

#include <QAccessibleWidget>

#include <functional>

class QAbstractButton;

// What assistive technology is told of a button the kit draws itself: its
// role, its name (the accessible name, else its text), the value it shows,
// its state, and the actions that press it as a click does.
class ButtonAccessible : public QAccessibleWidget {
public:
    struct Traits {
        QAccessible::Role role = QAccessible::Button;
        // What the button shows besides its name (a dropdown's current value).
        std::function<QString()> value;
        // Adds what the button's look says (open, selected) to its state.
        std::function<void(QAccessible::State &state)> state;
    };

    ButtonAccessible(QAbstractButton *button, Traits traits);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QAbstractButton *button() const;
    // The action that clicks the button: showing a menu button's menu, else pressing.
    const QString &clickAction() const;

    Traits m_traits;
};
