#pragma once

#include "dock/icons/DockViewServices.h"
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
// the trash can, folders and shelf stay in view at the end. A rebuild keeps
// the widgets of items that stay, with their hover state and badge; new items
// get new widgets.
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

    // Both rows at their natural length, the scrolling padding included.
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Widgets;
    DockExtrasFactory::Context extrasContext() const;
    QWidget *appWidget(const AppInfo &item, const DockExtrasFactory::Context &context, const QString &key, Widgets &reused,
                       bool &created);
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
    // Application and spacer widgets by item name and occurrence.
    QHash<QString, QPointer<QWidget>> m_itemWidgets;
    // Trash, folder and shelf widgets; a file dropped twice or two folders
    // sharing an id are told apart by occurrence as well.
    QHash<QString, QPointer<QWidget>> m_extraWidgets;
    QString m_extrasSignature;
    QList<QPointer<QWidget>> m_dividers;
    int m_spacerCount = 0;
};
