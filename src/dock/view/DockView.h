#pragma once

#include "dock/drawing/DockBackground.h"
#include "dock/geometry/DockContentLayout.h"
#include "dock/geometry/UIRectCorner.h"
#include "dock/icons/DockViewServices.h"
#include "dock/model/DockShelf.h"
#include "dock/view/DockItemViewFactory.h"
#include "dock/view/DockPartFactory.h"
#include "platform/settings/Setting.h"

#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <optional>

class DockAppList;
class DockItemJoin;
class DockItemModel;
class DockItemSource;
class DockDivider;
class QDropEvent;
class QPropertyAnimation;

// The dock as the user sees it: the content of one dock window. A rounded
// background with an outline and one row: the clock, the applications, the
// trash can, the folders and the file shelf. A dock at "Left" or "Right" is a
// column showing the same row from top to bottom.
class DockView : public QWidget {
    Q_OBJECT
public:
    // `items` are the dock's items every view shows (DockItemFeed), which
    // must outlive the view; the view lists its own shelf's files after them.
    // Without items the view shows its shelf only; without item views or
    // parts it has the plain ones, and without a shelf an empty one that
    // takes no drops.
    DockView(const DockViewServices &services, DockItemSource *items,
             std::unique_ptr<DockItemViewFactory> itemViews = {}, std::unique_ptr<DockPartFactory> parts = {},
             std::unique_ptr<DockShelf> shelf = {}, QWidget *parent = nullptr);
    ~DockView() override;

    bool isVertical() const;
    UIRectCorner roundedCornersForPosition() const;
    // The dock's own rectangle in this widget; the window around it may be larger.
    QRectF dockRect() const;
    QRectF backgroundRect() const;
    // The rounded outline of the dock in this widget: everything the view
    // draws lies inside it, so a window without translucency is shaped by it.
    QPainterPath dockOutline() const;
    // What the view paints itself: its background, and the border round the
    // dock when there is one. Where no compositor runs, the window is cut to
    // it, so nothing clear inside it is drawn black.
    QRegion paintedRegion() const;

    // The dock's items and this view's shelf files, as its rows show them and
    // its window's layout counts them.
    const DockItemModel &items() const;

    DockAppList *appList() const { return m_appList; }
    QWidget *clockSlot() const { return m_clockSlot; }
    DockItemViewFactory &itemViews() const { return *m_itemViews; }
    DockPartFactory &parts() const { return *m_parts; }
    const DockBackground &background() const { return m_background; }

    // The whole row at its natural length across the dock's thickness; the
    // window manager lengthens a window too short for it, as far as its
    // display allows.
    QSize sizeHint() const override;

signals:
    // The outline took another shape (size, corner radius, position, offset).
    void outlineChanged();
    // sizeHint() answers otherwise.
    void sizeHintChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // What the clock view is made with: it is made again when this changes.
    struct ClockLook {
        bool showTime;
        QString style;
        bool vertical;
        double iconSize;

        bool operator==(const ClockLook &) const = default;
    };

    template <typename T>
    T read(const SettingKey<T> &key) const;
    double iconSize() const;
    DockBackground::Look backgroundLook(bool dark) const;
    // What the content's layout is made from now.
    DockContentInput contentInput() const;
    double contentLength() const;
    void rebuildClock();
    void layoutContent();
    void placeContent();
    // Accepts a drag or drop the shelf can take, with an action that leaves the file where it is.
    bool acceptDrop(QDropEvent *event);
    // Shows the drop zone while a file is dragged over the dock.
    void setDraggingFile(bool dragging);

    DockViewServices m_services;
    std::unique_ptr<DockItemViewFactory> m_itemViews;
    std::unique_ptr<DockPartFactory> m_parts;
    std::unique_ptr<DockShelf> m_shelf;
    DockItemJoin *m_items;
    DockAppList *m_appList;
    QWidget *m_clockSlot;
    QWidget *m_clockView = nullptr;
    DockDivider *m_clockDivider = nullptr;
    bool m_draggingFile = false;
    QPointer<QWidget> m_dropZone;
    QPointer<QPropertyAnimation> m_dropZoneFade;
    QRegion m_painted;
    // paintedRegion() as last drawn, for the background's shape it was drawn from.
    mutable DockBackground::Look m_shape;
    mutable QRegion m_shapeRegion;
    DockBackground m_background;
    std::optional<DockBackground::Look> m_backgroundLook;
    std::optional<ClockLook> m_clockLook;
    QSize m_reportedSizeHint;
};
