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

// The views of one dock view's items, one delegate per kind of item, and
// the parts around them: the clock, menus and the file drop zone. It holds
// no state of the items: each view gets its own instance, handed in by
// whoever makes the view. The defaults are empty placeholders of the size
// the layout gives those views.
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
    // Makes the extras of each new dock view.
    using Maker = std::function<std::unique_ptr<DockItemViewFactory>()>;

    virtual ~DockItemViewFactory() = default;

    // What `maker` makes, placeholders without one.
    static std::unique_ptr<DockItemViewFactory> make(const Maker &maker);

    // The view of `item`; showItem() shows later changes of its data on it.
    QWidget *createItemView(const DockItem &item, const Context &context, QWidget *parent);
    // Shows an application's or spacer's data and look on its view; the
    // other kinds' views are made anew for another look.
    void showItem(QWidget *view, const DockItem &item, const Context &context);

    virtual QWidget *createTrashView(const Context &context, QWidget *parent);
    virtual QWidget *createFolderView(const Folder &folder, const Context &context, QWidget *parent);
    virtual QWidget *createShelfFileView(const QUrl &file, const Context &context, QWidget *parent);
    // The clock's content; the dock view frames it in the clock slot.
    virtual QWidget *createClockView(const Context &context, QWidget *parent);

    // Null: no menu.
    virtual QMenu *createAppContextMenu(const AppInfo &item, QWidget *parent);
    virtual QMenu *createBackgroundMenu(QWidget *parent);

    // What a file dragged over the dock shows; null shows nothing.
    virtual QWidget *createDropZone(bool vertical, QWidget *parent);
};
