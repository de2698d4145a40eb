/*
 * Builds the widget for each dock row and pushes later data changes onto it, choosing a virtual
 * delegate by the item's kind. createItemView() makes a new widget through that kind's delegate,
 * while showItem() updates an existing widget, and only application and spacer widgets take
 * updates. The base delegates give an AppIconView whose click calls services.openItem, a
 * fixed-size blank spacer, a DockDivider, and blank squares for the trash, folders and shelf
 * files. Subclasses override single delegates to replace these defaults. Context carries the
 * services and the look (icon size, hover animation, orientation) into every delegate.
 */
#include "dock/view/DockItemViewFactory.h"

#include "dock/drawing/DockDivider.h"
#include "dock/geometry/DockGeometry.h"
#include "dock/icons/AppIconView.h"

#include <QWidget>

namespace {

// An empty square standing in for an icon view, image layer sized.
QWidget *placeholder(double iconSize, QWidget *parent)
{
    // The square's side is the icon size plus 8, rounded: an icon size of 40 gives a 48 by 48
    // widget.
    auto *widget = new QWidget(parent);
    const int edge = qRound(iconSize + 8);
    widget->setFixedSize(edge, edge);
    return widget;
}

} // namespace

// An empty Maker gives the base class with its plain delegates; otherwise the caller gets whatever
// the Maker returns.
std::unique_ptr<DockItemViewFactory> DockItemViewFactory::make(const Maker &maker)
{
    return maker ? maker() : std::make_unique<DockItemViewFactory>();
}

QWidget *DockItemViewFactory::createItemView(const DockItem &item, const Context &context, QWidget *parent)
{
    // A Folder row without folder data gets a default Folder, and a shelf file without a path gets
    // an empty QUrl. A kind value outside the listed ones falls through to null.
    switch (item.id.kind) {
    case DockItemKind::Application:
        return createApplicationView(item, context, parent);
    case DockItemKind::Spacer:
        return createSpacerView(context, parent);
    case DockItemKind::Divider:
        return createDividerView(context, parent);
    case DockItemKind::Trash:
        return createTrashView(context, parent);
    case DockItemKind::Folder:
        return createFolderView(item.folder.value_or(Folder{}), context, parent);
    case DockItemKind::ShelfFile:
        return createShelfFileView(QUrl(item.path.value_or(QString())), context, parent);
    }
    return nullptr;
}

void DockItemViewFactory::showItem(QWidget *view, const DockItem &item, const Context &context)
{
    // Dividers, the trash, folders and shelf files take no updates here: to change them, the
    // caller has to make a new view.
    switch (item.id.kind) {
    case DockItemKind::Application:
        showApplication(view, item, context);
        break;
    case DockItemKind::Spacer:
        showSpacer(view, context);
        break;
    case DockItemKind::Divider:
    case DockItemKind::Trash:
    case DockItemKind::Folder:
    case DockItemKind::ShelfFile:
        break;
    }
}

QWidget *DockItemViewFactory::createApplicationView(const DockItem &item, const Context &context, QWidget *parent)
{
    // The new icon is filled through the same showApplication() call that later updates use, so an
    // override of showApplication() covers both making and updating.
    auto *view = new AppIconView(context.services, parent);
    showApplication(view, item, context);
    return view;
}

void DockItemViewFactory::showApplication(QWidget *view, const DockItem &item, const Context &context)
{
    // A widget that is not an AppIconView, such as one made by an overriding delegate, is left as
    // it is.
    auto *icon = qobject_cast<AppIconView *>(view);
    if (!icon)
        return;
    const AppInfo info = item.appInfo();
    // The open callback and the item's AppInfo are copied into the closure, so a click still works
    // after `item` is gone. An empty openItem makes the click do nothing.
    icon->setOnClick([openItem = context.services.openItem, info] {
        if (openItem)
            openItem(info);
    });
    // The closure keeps `this`, so the factory must outlive the icon. The menu comes from the
    // virtual createApplicationMenu(), which an override can replace; a null result means no menu.
    icon->setContextMenuFactory([this, info, services = context.services](QWidget *parent) {
        return createApplicationMenu(info, services, parent);
    });
    icon->setAppIcon(item.icon);
    icon->setAppName(item.name);
    icon->setFilePath(item.path);
    icon->setSelectedAnimation(context.hoverAnimation);
    icon->setIconSize(context.iconSize);
    icon->setVerticalMode(context.verticalMode);
    icon->setRunning(item.running);
    icon->setFrontmost(item.frontmost);
    icon->setDimmed(item.hidden);
}

QWidget *DockItemViewFactory::createSpacerView(const Context &context, QWidget *parent)
{
    auto *view = new QWidget(parent);
    showSpacer(view, context);
    return view;
}

void DockItemViewFactory::showSpacer(QWidget *view, const Context &context)
{
    // A spacer is half an icon long along the row and one icon thick. An icon size of 40 gives 20
    // by 40 in row terms, which DockGeometry::rowToScreen turns for a column.
    const QSizeF size(context.iconSize * 0.5, context.iconSize);
    view->setFixedSize(DockGeometry::rowToScreen(size, context.verticalMode).toSize());
}

QWidget *DockItemViewFactory::createDividerView(const Context &context, QWidget *parent)
{
    return new DockDivider(context.iconSize, context.verticalMode, parent);
}

QWidget *DockItemViewFactory::createTrashView(const Context &context, QWidget *parent)
{
    return placeholder(context.iconSize, parent);
}

QWidget *DockItemViewFactory::createFolderView(const Folder &, const Context &context, QWidget *parent)
{
    return placeholder(context.iconSize, parent);
}

QWidget *DockItemViewFactory::createShelfFileView(const QUrl &, const Context &context, QWidget *parent)
{
    return placeholder(context.iconSize, parent);
}

// By default applications have no menu.
QMenu *DockItemViewFactory::createApplicationMenu(const AppInfo &, const DockViewServices &, QWidget *)
{
    return nullptr;
}
