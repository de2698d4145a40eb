#pragma once

#include <QAccessibleWidget>
#include <QList>

class DockView;

// A dock view as assistive technology sees it: a toolbar named "Dock" whose
// children are the clock and the items of the dock's model, in the row's
// order, dividers and spacers left out; the widgets that lay them out are
// not shown.
class DockViewAccessible : public QAccessibleWidget {
public:
    explicit DockViewAccessible(DockView *view);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // The widgets read as the dock's children, in order.
    static QList<QWidget *> itemWidgets(const DockView *view);

private:
    DockView *view() const;
};
