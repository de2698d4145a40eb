#pragma once

#include "dock/icons/DockViewServices.h"
#include "dock/model/DockItemModel.h"
#include "items/AppInfo.h"
#include "items/Folder.h"
#include "items/HoverAnimation.h"

#include <QUrl>

#include <functional>
#include <memory>

class DockShelf;
class QMenu;
class QWidget;

// The views of a dock view's items: a delegate for each kind of item, which
// makes the view of a row and shows the later changes of its data on it.
// The defaults are plain: an application icon without a menu, and empty
// placeholders for the trash can, folders and shelf files, of the size the
// layout gives those views. It holds no state of the items: each view gets
// its own instance, handed in by whoever makes the view.
class DockItemViewFactory {
public:
    // How the dock view is set up when a view is made.
    struct Context {
        DockViewServices services;
        double iconSize = 40.0;
        HoverAnimation hoverAnimation = HoverAnimation::None;
        bool verticalMode = false;
        // The dock view's file shelf, which its files' views take themselves off.
        DockShelf *shelf = nullptr;
    };
    // Makes the item views of each new dock view.
    using Maker = std::function<std::unique_ptr<DockItemViewFactory>()>;

    virtual ~DockItemViewFactory() = default;

    // What `maker` makes, the defaults without one.
    static std::unique_ptr<DockItemViewFactory> make(const Maker &maker);

    // The view of `item`, made by its kind's delegate; showItem() shows later
    // changes of its data on it.
    QWidget *createItemView(const DockItem &item, const Context &context, QWidget *parent);
    // Shows an application's or spacer's data and look on its view; the
    // other kinds' views are made anew for another look.
    void showItem(QWidget *view, const DockItem &item, const Context &context);

    // The delegates, one for each kind.
    virtual QWidget *createApplicationView(const DockItem &item, const Context &context, QWidget *parent);
    virtual void showApplication(QWidget *view, const DockItem &item, const Context &context);
    virtual QWidget *createSpacerView(const Context &context, QWidget *parent);
    virtual void showSpacer(QWidget *view, const Context &context);
    virtual QWidget *createDividerView(const Context &context, QWidget *parent);
    virtual QWidget *createTrashView(const Context &context, QWidget *parent);
    virtual QWidget *createFolderView(const Folder &folder, const Context &context, QWidget *parent);
    virtual QWidget *createShelfFileView(const QUrl &file, const Context &context, QWidget *parent);

    // An application's menu, acting through `services`; null: no menu.
    virtual QMenu *createApplicationMenu(const AppInfo &item, const DockViewServices &services, QWidget *parent);
};
