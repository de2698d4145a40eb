#pragma once

#include "kit/pages/CustomTab.h"

#include <QWidget>

class Custom_MainContent;
class DockSettings;
struct PaneServices;

// What the main window shows on its right while the custom dock is being
// edited: the custom pane on the main window's model and tab.
class CustomDockView : public QWidget {
    Q_OBJECT
public:
    CustomDockView(
        DockSettings &settings, const PaneServices &services, CustomTab selectedTab, QWidget *parent = nullptr);

    CustomTab selectedTab() const;
    // The sidebar's choice: the tab's page is built afresh.
    void setSelectedTab(CustomTab tab);
    Custom_MainContent *content() const { return m_content; }

private:
    Custom_MainContent *m_content;
};
