#pragma once

#include "dock/icons/DockViewServices.h"
#include "dock/model/DockItemModel.h"
#include "dock/view/DockItemViewFactory.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppIconView;
class DockItemsRow;
class DockScrollArea;

// The dock's items after the clock, as the item model lists them: the
// applications, spacers and the divider after the last pinned one in one
// row, then the trash can, the folders and the shelf in another. Long lists
// scroll their applications, and so does a list longer than the room the
// dock leaves it; the trash can, folders and shelf stay in view at the end.
// The list only reads the model and listens to it: each row has one widget,
// made when the row comes and kept, with its hover state and badge, until
// the row goes; a change of a row's data is shown on its widget.
class DockAppList : public QWidget {
    Q_OBJECT
public:
    DockAppList(const DockViewServices &services, DockItemViewFactory &itemViews, DockShelf &shelf,
                const DockItemModel &model, QWidget *parent = nullptr);
    ~DockAppList() override;

    // Shows the settings the widgets are made with (icon size, hover effect,
    // position, spacing, indicator) on every row.
    void applySettings();
    // The room the dock leaves the list along the row.
    void setAvailableLength(double length);

    bool isScrolling() const { return m_scrollArea != nullptr; }
    DockScrollArea *scrollArea() const { return m_scrollArea; }
    // Applications, spacers and the divider after the last pinned item.
    DockItemsRow *row() const { return m_row; }
    // The trash can, the folders and the shelf, with their dividers.
    DockItemsRow *extrasRow() const { return m_extrasRow; }
    QList<AppIconView *> appIcons() const;
    const DockItemModel &model() const { return m_model; }
    // The widget showing the model's row of `id`, if any.
    QWidget *itemView(const DockItemId &id) const { return m_widgets.value(id); }

    // Both rows at their natural length, the scrolling padding included.
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the views of the dividers, trash can, folders and shelf are made with.
    struct ViewLook {
        double iconSize;
        HoverAnimation hoverAnimation;
        bool vertical;

        bool operator==(const ViewLook &) const = default;
    };

    DockItemViewFactory::Context itemViewContext() const;
    void addWidgets(int first, int last);
    void dropWidgets(int first, int last);
    void showData(int first, int last, const QList<int> &roles);
    // Lays the widgets out in the model's order.
    void fillRows();
    bool isVertical() const;
    // Both rows and the gap between them, with the applications' row `appsLength` long.
    double lengthWith(double appsLength, bool vertical) const;
    double extrasLength(bool vertical) const;
    double rowGap() const;
    double indicatorRoomShift() const;
    void updateScrolling();
    void placeRows();
    void logDockItemAppearance(int index, const DockItem &item);

    DockViewServices m_services;
    DockItemViewFactory &m_itemViews;
    DockShelf &m_shelf;
    const DockItemModel &m_model;
    DockItemsRow *m_row;
    DockItemsRow *m_extrasRow;
    DockScrollArea *m_scrollArea = nullptr;
    double m_availableLength;
    // The widget of each row of the model.
    QHash<DockItemId, QPointer<QWidget>> m_widgets;
    std::optional<ViewLook> m_viewLook;
};
