#pragma once

#include "dock/DockExtras.h"
#include "dock/DockViewServices.h"
#include "items/AppInfo.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class AppIconView;
class DockItemsRow;
class QScrollArea;

// The dock's items after the clock: applications and spacers in display
// order, the divider after the last pinned item, the trash can, the folders
// and the first files of the shelf. A rebuild keeps the widgets of items that
// stay, with their hover state and badge; new items get new widgets.
class DockAppList : public QWidget {
    Q_OBJECT
public:
    DockAppList(const DockViewServices &services, DockExtras &extras, QWidget *parent = nullptr);
    ~DockAppList() override;

    // Builds the row afresh from the items and settings.
    void rebuild();
    // Brings running, frontmost and hidden marks up to date without a rebuild.
    void refreshRunningState();

    bool isScrolling() const { return m_scrollArea != nullptr; }
    DockItemsRow *row() const { return m_row; }
    QList<AppIconView *> appIcons() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Widgets;
    DockExtras::Context extrasContext() const;
    QWidget *appWidget(const AppInfo &item, const DockExtras::Context &context, const QString &key, Widgets &reused,
                       bool &created);
    void placeRow(bool scroll);
    void logDockItemAppearance(int index, const AppInfo &item, bool running, bool frontmost);

    DockViewServices m_services;
    DockExtras &m_extras;
    DockItemsRow *m_row;
    QScrollArea *m_scrollArea = nullptr;
    QList<AppInfo> m_items;
    // Application and spacer widgets by item name and occurrence.
    QHash<QString, QPointer<QWidget>> m_itemWidgets;
    // Trash, folder and shelf widgets; a file dropped twice or two folders
    // sharing an id are told apart by occurrence as well.
    QHash<QString, QPointer<QWidget>> m_extraWidgets;
    QString m_extrasSignature;
    QList<QPointer<QWidget>> m_dividers;
    int m_spacerCount = 0;
};
