#pragma once

#include "dock/icons/DockViewServices.h"
#include "dock/model/DockItemModel.h"
#include "items/AppInfo.h"
#include "items/Folder.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QMenu;
class QMimeData;
class QWidget;

// The views of one dock view's items, one delegate per kind of item, and
// the parts around them: the clock, menus and file drops. Each
// view gets its own instance (the file shelf belongs to one dock view),
// handed in by whoever makes the view. The defaults are empty placeholders
// of the size the layout gives those views.
class DockExtrasFactory : public QObject {
    Q_OBJECT
public:
    // How the dock view is set up when a view is made.
    struct Context {
        DockViewServices services;
        double iconSize = 40.0;
        QString hoverAnimation;
        bool verticalMode = false;
    };
    // Makes the extras of each new dock view.
    using Maker = std::function<std::unique_ptr<DockExtrasFactory>()>;

    ~DockExtrasFactory() override = default;

    // What `maker` makes, placeholders without one.
    static std::unique_ptr<DockExtrasFactory> make(const Maker &maker);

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

    // The files on this view's shelf, in order.
    virtual QList<QUrl> shelfFiles() const;
    virtual bool acceptsDrop(const QMimeData *data) const;
    virtual void handleFileDrop(const QMimeData *data);
    // What a file dragged over the dock shows; null shows nothing.
    virtual QWidget *createDropZone(bool vertical, QWidget *parent);
    // Run each time the dock view is shown.
    virtual void viewShown();

signals:
    // What the extras show changed (the shelf): the rows are built again.
    void changed();
};
