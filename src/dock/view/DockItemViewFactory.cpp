#include "dock/view/DockItemViewFactory.h"

#include "dock/drawing/DockDivider.h"
#include "dock/geometry/DockGeometry.h"
#include "dock/icons/AppIconView.h"

#include <QWidget>

namespace {

// An empty square standing in for an icon view, image layer sized.
QWidget *placeholder(double iconSize, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    const int edge = qRound(iconSize + 8);
    widget->setFixedSize(edge, edge);
    return widget;
}

} // namespace

std::unique_ptr<DockItemViewFactory> DockItemViewFactory::make(const Maker &maker)
{
    return maker ? maker() : std::make_unique<DockItemViewFactory>();
}

QWidget *DockItemViewFactory::createItemView(const DockItem &item, const Context &context, QWidget *parent)
{
    QWidget *view = nullptr;
    switch (item.id.kind) {
    case DockItemKind::Application:
        view = new AppIconView(context.services, parent);
        break;
    case DockItemKind::Spacer:
        view = new QWidget(parent);
        break;
    case DockItemKind::Divider:
        return new DockDivider(context.iconSize, context.verticalMode, parent);
    case DockItemKind::Trash:
        return createTrashView(context, parent);
    case DockItemKind::Folder:
        return createFolderView(item.folder.value_or(Folder{}), context, parent);
    case DockItemKind::ShelfFile:
        return createShelfFileView(QUrl(item.path.value_or(QString())), context, parent);
    }
    showItem(view, item, context);
    return view;
}

void DockItemViewFactory::showItem(QWidget *view, const DockItem &item, const Context &context)
{
    if (item.id.kind == DockItemKind::Spacer) {
        const QSizeF size(context.iconSize * 0.5, context.iconSize);
        view->setFixedSize(DockGeometry::rowToScreen(size, context.verticalMode).toSize());
        return;
    }
    auto *icon = qobject_cast<AppIconView *>(view);
    if (!icon)
        return;
    const AppInfo info = item.appInfo();
    icon->setOnClick([openItem = context.services.openItem, info] {
        if (openItem)
            openItem(info);
    });
    icon->setContextMenuFactory([this, info](QWidget *parent) { return createAppContextMenu(info, parent); });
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

QWidget *DockItemViewFactory::createClockView(const Context &, QWidget *parent)
{
    return new QWidget(parent);
}

QMenu *DockItemViewFactory::createAppContextMenu(const AppInfo &, QWidget *)
{
    return nullptr;
}

QMenu *DockItemViewFactory::createBackgroundMenu(QWidget *)
{
    return nullptr;
}

QWidget *DockItemViewFactory::createDropZone(bool, QWidget *)
{
    return nullptr;
}
