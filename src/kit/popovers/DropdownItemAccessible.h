#pragma once

#include <QAccessibleWidget>

class DropdownItem;

// A row of a dropdown list as assistive technology sees it: a list item named
// by its title and described by its subtitle, selected where it holds the
// stored value, focused while highlighted; pressing it chooses it.
class DropdownItemAccessible : public QAccessibleWidget {
public:
    explicit DropdownItemAccessible(DropdownItem *item);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    DropdownItem *item() const;
};
