#pragma once

#include "dock/icons/DockViewServices.h"
#include "dock/model/DockItemModel.h"
#include "dock/view/DockExtrasFactory.h"
#include "items/AppInfo.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class AppIconView;
class DockItemsRow;
class DockScrollArea;

// The dock's items after the clock: applications and spacers in display
// order with the divider after the last pinned item, then the trash can, the
// folders and the first files of the shelf. Long lists scroll their
// applications, and so does a list longer than the room the dock leaves it;
// the trash can, folders and shelf stay in view at the end. A rebuild reloads
// the item model, which keeps the rows of items that stay; each row has one
// widget, kept with its hover state and badge while the row stays.
class DockAppList : public QWidget {
    Q_OBJECT
public:
    DockAppList(const DockViewServices &services, DockExtrasFactory &extras, QWidget *parent = nullptr);
    ~DockAppList() override;

    // Builds the rows afresh from the items and settings.
    void rebuild();
    // Brings running, frontmost and hidden marks up to date without a rebuild.
    void refreshRunningState();
    // The room the dock leaves the list along the row.
    void setAvailableLength(double length);

    bool isScrolling() const { return m_scrollArea != nullptr; }
    DockScrollArea *scrollArea() const { return m_scrollArea; }
    // Applications, spacers and the divider after the last pinned item.
    DockItemsRow *row() const { return m_row; }
    // The trash can, the folders and the shelf, with their dividers.
    DockItemsRow *extrasRow() const { return m_extrasRow; }
    QList<AppIconView *> appIcons() const;
    const DockItemModel &model() const { return *m_model; }

    // Both rows at their natural length, the scrolling padding included.
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the views of the trash can, folders and shelf are made with.
    struct ExtrasLook {
        double iconSize;
        QString hoverAnimation;
        bool vertical;

        bool operator==(const ExtrasLook &) const = default;
    };

    DockExtrasFactory::Context extrasContext() const;
    QWidget *appWidget(const AppInfo &item, const DockExtrasFactory::Context &context, QPointer<QWidget> &widget);
    void dropWidgets(int first, int last);
    bool isVertical() const;
    // Both rows and the gap between them, with the applications' row `appsLength` long.
    double lengthWith(double appsLength, bool vertical) const;
    double extrasLength(bool vertical) const;
    double rowGap() const;
    void updateScrolling();
    void placeRows();
    void logDockItemAppearance(int index, const AppInfo &item, bool running, bool frontmost);

    DockViewServices m_services;
    DockExtrasFactory &m_extras;
    DockItemsRow *m_row;
    DockItemsRow *m_extrasRow;
    DockScrollArea *m_scrollArea = nullptr;
    QList<AppInfo> m_items;
    double m_availableLength;
    DockItemModel *m_model;
    // The widget of each row of the model.
    QHash<DockItemId, QPointer<QWidget>> m_widgets;
    std::optional<ExtrasLook> m_extrasLook;
    QList<QPointer<QWidget>> m_dividers;
    int m_spacerCount = 0;
};
