#include "custom_settings/CustomDockView.h"

CustomDockView::CustomDockView(DockSettings &settings, CustomTab selectedTab, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_selectedTab(selectedTab)
{
}

void CustomDockView::setSelectedTab(CustomTab tab)
{
    m_selectedTab = tab;
}
