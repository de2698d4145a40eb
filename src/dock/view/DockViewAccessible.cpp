/*
 * Presents a DockView to assistive technology as a toolbar whose children are rebuilt by
 * itemWidgets on every query: the clock when it is visible, then each visible icon view of the
 * model's items, in model order. Count, lookup, index and hit-testing all walk that same freshly
 * built list, so they agree with each other and follow the widgets' state at the moment of the
 * call; nothing is cached.
 */
#include "dock/view/DockViewAccessible.h"

#include "dock/clock/DockClock.h"
#include "dock/icons/DockIconView.h"
#include "dock/model/DockItemModel.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockView.h"

DockViewAccessible::DockViewAccessible(DockView *view)
    : QAccessibleWidget(view, QAccessible::ToolBar)
{
}

DockView *DockViewAccessible::view() const
{
    return static_cast<DockView *>(widget());
}

QList<QWidget *> DockViewAccessible::itemWidgets(const DockView *view)
{
    QList<QWidget *> widgets;
    // The clock counts only when it and every ancestor up to the view are shown.
    if (auto *clock = view->clockSlot()->findChild<DockClock *>(); clock && clock->isVisibleTo(view))
        widgets << clock;
    for (const DockItem &item : view->items().items()) {
        QWidget *widget = view->appList()->itemView(item.id);
        // A missing view, a view of another type or a hidden one is skipped; qobject_cast yields
        // null for the first two.
        if (qobject_cast<DockIconView *>(widget) && widget->isVisibleTo(view))
            widgets << widget;
    }
    return widgets;
}

QString DockViewAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QStringLiteral("Dock");
    return QAccessibleWidget::text(t);
}

int DockViewAccessible::childCount() const
{
    return int(itemWidgets(view()).size());
}

QAccessibleInterface *DockViewAccessible::child(int index) const
{
    // An index outside the list gives a null widget from value().
    return QAccessible::queryAccessibleInterface(itemWidgets(view()).value(index));
}

int DockViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // A child that is not one of the listed widgets gives -1.
    return int(itemWidgets(view()).indexOf(qobject_cast<QWidget *>(child->object())));
}

QAccessibleInterface *DockViewAccessible::childAt(int x, int y) const
{
    // The first listed widget whose accessible rectangle holds the point wins; the clock is tested
    // before the items.
    for (QWidget *widget : itemWidgets(view())) {
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(widget);
        if (item && item->rect().contains(x, y))
            return item;
    }
    return nullptr;
}
