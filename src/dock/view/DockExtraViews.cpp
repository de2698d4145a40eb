/*
 * Makes the views for the dock's extra items and its menus: trash, folder and shelf-file icons,
 * the clock, the application and background menus, and the file drop zone. Each icon view made
 * here gets the context's hover animation, icon size and orientation, and is then wired to what a
 * click does. The menus use the Actions handed in at construction, and the drop zone reads its
 * corner radius from the defaults.
 */
#include "dock/view/DockExtraViews.h"

#include "dock/clock/DockClock.h"
#include "dock/drawing/FolderStyle.h"
#include "dock/icons/FileShelfItem.h"
#include "dock/icons/FolderIconView.h"
#include "dock/icons/TemporaryFileIconView.h"
#include "dock/icons/TrashIconView.h"
#include "dock/menus/DockBackgroundMenu.h"
#include "dock/menus/DockContextMenuContent.h"
#include "dock/menus/DockMenu.h"
#include "dock/menus/TrashContextMenu.h"
#include "dock/model/TrashCan.h"
#include "dock/view/FileDropZone.h"
#include "items/SettingsKeys.h"

namespace {

// Copies the look from the context onto an icon view. It is used for the trash, the folders, and
// the icon inside a shelf item.
void setUp(DockIconView *icon, const DockItemViewFactory::Context &context)
{
    icon->setSelectedAnimation(context.hoverAnimation);
    icon->setIconSize(context.iconSize);
    icon->setVerticalMode(context.verticalMode);
}

} // namespace

DockExtraViews::DockExtraViews(Actions actions, TrashCan &trashCan, UserDefaults &defaults)
    : m_actions(std::move(actions)), m_trashCan(trashCan), m_defaults(defaults)
{
}

QWidget *DockExtraViews::createTrashView(const Context &context, QWidget *parent)
{
    auto *trash = new TrashIconView(context.services, parent);
    setUp(trash, context);
    TrashCan &can = m_trashCan;
    // The lambdas capture the trash can and the defaults by reference, so both must outlive the
    // view.
    trash->setOnClick([&can] { can.openTrash(); });
    UserDefaults &defaults = *context.services.defaults;
    // A new menu is built each time one is asked for, from the defaults as they are at that
    // moment.
    trash->setContextMenuFactory([&can, &defaults](QWidget *menuParent) {
        return new DockMenu(trashContextMenu(defaults, [&can] { can.emptyTrash(); }), menuParent);
    });
    return trash;
}

QWidget *DockExtraViews::createFolderView(const Folder &folder, const Context &context, QWidget *parent)
{
    // The colour is passed lowercased, and a folder without its own icon passes an empty string.
    auto *icon = new FolderIconView(context.services, folder.name, FolderStyle::folderIconName(folder.color),
                                    folder.icon.value_or(QString()), folder.color.toLower(), parent);
    setUp(icon, context);
    Workspace *workspace = context.services.workspace;
    // The path is copied into the lambda, while the workspace is held as a pointer and
    // dereferenced only when clicked.
    icon->setOnClick([workspace, path = folder.path] { openFolder(path, *workspace); });
    return icon;
}

QWidget *DockExtraViews::createShelfFileView(const QUrl &file, const Context &context, QWidget *parent)
{
    // When the context has no shelf, the base factory's view is returned instead.
    if (!context.shelf)
        return DockItemViewFactory::createShelfFileView(file, context, parent);
    auto *item = new FileShelfItem(context.services, *context.shelf, file, parent);
    // The look is given to the icon view inside the shelf item, not to the item widget itself.
    setUp(item->iconView(), context);
    return item;
}

QWidget *DockExtraViews::createClockView(const Context &context, QWidget *parent)
{
    return new DockClock(context.services, parent);
}

QMenu *DockExtraViews::createAppContextMenu(const AppInfo &item, QWidget *parent)
{
    const DockContextMenuContent content(item, DockContextMenuContent::Services::shared(m_actions.openAppWindow));
    return new DockMenu(content.entries(), parent);
}

QMenu *DockExtraViews::createBackgroundMenu(QWidget *parent)
{
    return new DockMenu(dockBackgroundMenu(m_actions.openAppWindow, m_actions.terminateApp), parent);
}

QWidget *DockExtraViews::createDropZone(bool vertical, QWidget *parent)
{
    auto *zone = new FileDropZone(parent);
    zone->setVertical(vertical);
    // The zone's corner radius comes from the dock's whole-corner-radius setting and is read once,
    // when the zone is made.
    zone->setCornerRadius(double(Setting<qint64>(Keys::customDockCornerRadiusWhole, m_defaults)()));
    return zone;
}
