#pragma once

#include "kit/pages/CustomTab.h"
#include "kit/pages/NativeTab.h"
#include "kit/pages/PaneServices.h"
#include "main_window/DockType.h"
#include "platform/settings/Setting.h"

#include <QWidget>

class DropdownButton;
class DropdownHighlight;
class QVBoxLayout;
class SidebarTabButton;

// The main window's left column: the dock-type button with its menu (which
// dock to edit, the program's pages, feedback, the onboarding, the app
// settings), the tabs of the pane shown with their Ctrl+digit shortcuts, and
// the program's name and version. It shows the main window's selected tabs
// and asks the main window to change them.
class Sidebar : public QWidget {
    Q_OBJECT
public:
    Sidebar(
        const PaneServices &services, NativeTab selectedTab, CustomTab selectedCustomTab, QWidget *parent = nullptr);

    DockType selectedDockType() const { return m_selectedDockType; }
    DropdownButton *dockTypeButton() const { return m_dockTypeButton; }
    // The highlighted row of the menu.
    int hoveredDropdownItem() const;
    // The rows of the tab list shown, in order.
    QList<SidebarTabButton *> tabButtons() const { return m_tabButtons; }

    // Opens the menu below the dock-type button, the current dock highlighted.
    void showSidebarMenu();
    // Does what the menu row `id` stands for and closes the menu; -1 only
    // closes it. Ids outside -1…8 are ignored.
    void handleSidebarMenuAction(int id);

public slots:
    void setSelectedTab(NativeTab tab);
    void setSelectedCustomTab(CustomTab tab);

signals:
    void selectedTabRequested(NativeTab tab);
    void selectedCustomTabRequested(CustomTab tab);
    void feedbackRequested();
    void settingsRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setSelectedDockType(DockType type);
    void buildTabList();
    void openPage(const QUrl &url) const;
    void markSelectedTab(bool animated);
    QWidget *sidebarMenuItems();

    const PaneServices m_services;
    NativeTab m_selectedTab;
    CustomTab m_selectedCustomTab;
    DockType m_selectedDockType = DockType::customDock;
    Setting<bool> m_finishedAppSetup;
    Setting<QString> m_appFocus;
    DropdownHighlight *m_hoveredDropdownItem;
    DropdownButton *m_dockTypeButton;
    QVBoxLayout *m_tabList;
    QList<SidebarTabButton *> m_tabButtons;
    // Set while a tab row's own click is being answered, so that its change is animated.
    bool m_selectingAnimated = false;
};
