#pragma once

#include <QAccessibleWidget>

#include <optional>

class DockIconView;
class DockView;
struct DockItem;

// One item of the dock as assistive technology sees it: a button named for
// what it stands for (its application, folder or file, the trash), described
// by its state (running, hidden, its notification count), opened by the
// press action as a click opens it, its menu shown by the show-menu action.
class DockItemAccessible : public QAccessibleWidget {
public:
    explicit DockItemAccessible(DockIconView *icon);

    QAccessibleInterface *parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // The dock view the item's widget is shown in, if any.
    static DockView *dockOf(const QWidget *widget);

private:
    DockIconView *icon() const;
    // The model's row the widget shows.
    std::optional<DockItem> item() const;
};
