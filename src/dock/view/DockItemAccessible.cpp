/*
 * Exposes one dock icon view as a button whose name, description and actions come from the model
 * item it shows. It finds that item by walking up to the enclosing dock view and searching the
 * dock's items for the one whose view is this widget. Outside a dock, or when no item maps to the
 * widget, it falls back to the widget's own text.
 */
#include "dock/view/DockItemAccessible.h"

#include "dock/icons/AppIconView.h"
#include "dock/icons/DockIconView.h"
#include "dock/model/DockItemModel.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockView.h"

#include <QUrl>

DockItemAccessible::DockItemAccessible(DockIconView *icon)
    : QAccessibleWidget(icon, QAccessible::Button)
{
}

DockIconView *DockItemAccessible::icon() const
{
    return static_cast<DockIconView *>(widget());
}

DockView *DockItemAccessible::dockOf(const QWidget *widget)
{
    // Starts at the parent rather than the widget itself, and returns the nearest dock view
    // ancestor. A null widget gives null.
    for (QWidget *ancestor = widget ? widget->parentWidget() : nullptr; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *dock = qobject_cast<DockView *>(ancestor))
            return dock;
    }
    return nullptr;
}

std::optional<DockItem> DockItemAccessible::item() const
{
    const DockView *dock = dockOf(widget());
    if (!dock)
        return std::nullopt;
    // A linear search over the dock's items on every query. An icon that no item maps to yields
    // nullopt.
    for (const DockItem &item : dock->items().items()) {
        if (dock->appList()->itemView(item.id) == widget())
            return item;
    }
    return std::nullopt;
}

QAccessibleInterface *DockItemAccessible::parent() const
{
    if (DockView *dock = dockOf(widget()))
        return QAccessible::queryAccessibleInterface(dock);
    return QAccessibleWidget::parent();
}

QString DockItemAccessible::text(QAccessible::Text t) const
{
    const std::optional<DockItem> shown = item();
    if (t == QAccessible::Name) {
        // With no matching item, the widget's own name is used.
        if (!shown)
            return QAccessibleWidget::text(t);
        switch (shown->id.kind) {
        case DockItemKind::Trash:
            return QStringLiteral("Trash");
        case DockItemKind::ShelfFile:
            // A shelf file is named by the last part of its path, and an item without a path gets
            // an empty name.
            return QUrl(shown->path.value_or(QString())).fileName();
        default:
            return shown->name;
        }
    }
    if (t == QAccessible::Description) {
        // The parts are joined with commas. A running, hidden application with 3 notifications
        // reads "running, hidden, 3 notifications", and an empty list gives an empty string.
        QStringList parts;
        if (shown && shown->running)
            parts << (shown->hidden ? QStringLiteral("running, hidden") : QStringLiteral("running"));
        // The badge part applies only to application icons that currently show a badge, and a
        // count of 1 takes the singular.
        if (const auto *app = qobject_cast<const AppIconView *>(icon()); app && app->showsBadge()) {
            const qint64 count = app->badgeCount();
            parts << (count == 1 ? QStringLiteral("1 notification") : QStringLiteral("%1 notifications").arg(count));
        }
        return parts.join(QStringLiteral(", "));
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State DockItemAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The dock takes no focus; its items are worked through their actions.
    state.focusable = false;
    // Hover and press come from the icon view's own state, so they follow the pointer.
    state.hotTracked = icon()->isHovered();
    state.pressed = icon()->isClicked();
    return state;
}

QStringList DockItemAccessible::actionNames() const
{
    // Every item offers both actions, including the menu action.
    return { pressAction(), showMenuAction() };
}

void DockItemAccessible::doAction(const QString &actionName)
{
    // Action names that match neither action are ignored.
    if (actionName == pressAction())
        icon()->handleIconClick();
    else if (actionName == showMenuAction())
        icon()->showContextMenu();
}

QStringList DockItemAccessible::keyBindingsForAction(const QString &) const
{
    // No key bindings are offered, since the dock's items are worked only through their actions.
    return {};
}
