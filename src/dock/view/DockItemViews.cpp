/*
 * Gives the dock's own widgets for the trash, folders, shelf files and application menus,
 * overriding the plain base delegates. Application icons keep the base delegate, so their menu
 * reaches them through createApplicationMenu(). The trash icon's click and menu act on a TrashCan
 * held by reference, and folder icons open their path through the services' workspace. Shelf files
 * become FileShelfItem widgets tied to the view's shelf, or base placeholders when there is no
 * shelf. Every icon made here gets the same hover animation, size and orientation through setUp().
 */
#include "dock/view/DockItemViews.h"

#include "dock/drawing/FolderStyle.h"
#include "dock/icons/FileShelfItem.h"
#include "dock/icons/FolderIconView.h"
#include "dock/icons/TemporaryFileIconView.h"
#include "dock/icons/TrashIconView.h"
#include "dock/menus/DockContextMenuContent.h"
#include "dock/menus/DockMenu.h"
#include "dock/menus/TrashContextMenu.h"
#include "dock/model/TrashCan.h"

namespace {

// These are the same three look settings that showApplication() applies to application icons.
void setUp(DockIconView *icon, const DockItemViewFactory::Context &context)
{
    icon->setSelectedAnimation(context.hoverAnimation);
    icon->setIconSize(context.iconSize);
    icon->setVerticalMode(context.verticalMode);
}

} // namespace

DockItemViews::DockItemViews(std::function<void()> openAppWindow, TrashCan &trashCan)
    : m_openAppWindow(std::move(openAppWindow)), m_trashCan(trashCan)
{
}

QWidget *DockItemViews::createTrashView(const Context &context, QWidget *parent)
{
    auto *trash = new TrashIconView(context.services, parent);
    setUp(trash, context);
    TrashCan &can = m_trashCan;
    // The click and the menu closures hold references to the TrashCan and to the UserDefaults, so
    // both must outlive the icon and any menu it opens.
    trash->setOnClick([&can] { can.openTrash(); });
    // services.defaults must be set before a trash view is made.
    UserDefaults &defaults = *context.services.defaults;
    trash->setContextMenuFactory([&can, &defaults](QWidget *menuParent) {
        return new DockMenu(trashContextMenu(defaults, [&can] { can.emptyTrash(); }), menuParent);
    });
    return trash;
}

QWidget *DockItemViews::createFolderView(const Folder &folder, const Context &context, QWidget *parent)
{
    auto *icon = new FolderIconView(context.services, folder.name, FolderStyle::folderIconName(folder.color),
                                    folder.icon.value_or(QString()), folder.color.toLower(), parent);
    setUp(icon, context);
    Workspace *workspace = context.services.workspace;
    // The workspace pointer is copied and the path is captured by value. The workspace must still
    // exist when the folder is clicked.
    icon->setOnClick([workspace, path = folder.path] { openFolder(path, *workspace); });
    return icon;
}

QWidget *DockItemViews::createShelfFileView(const QUrl &file, const Context &context, QWidget *parent)
{
    // Without a shelf, the base delegate's blank square stands in for the file.
    if (!context.shelf)
        return DockItemViewFactory::createShelfFileView(file, context, parent);
    auto *item = new FileShelfItem(context.services, *context.shelf, file, parent);
    // The FileShelfItem is the widget placed in the row, but the look settings go to the icon view
    // inside it.
    setUp(item->iconView(), context);
    return item;
}

QMenu *DockItemViews::createApplicationMenu(const AppInfo &item, const DockViewServices &services, QWidget *parent)
{
    // The included, excluded and workspace services are dereferenced, so each must be set. The
    // quick-action entries are built from the application's name each time the menu is made.
    const DockContextMenuContent content(
        item, {*services.included, *services.excluded, *services.workspace, services.revealAppInFinder,
               [perform = services.performQuickAction](const AppInfo &app) {
                   return DockContextMenuContent::quickActionEntries(app.name, perform);
               },
               m_openAppWindow});
    // Each call builds a new DockMenu from the entries, parented to `parent`.
    return new DockMenu(content.entries(), parent);
}
