#include "custom_settings/CustomDockView.h"

#include "custom_settings/Custom_MainContent.h"

#include <QVBoxLayout>

// Wraps the custom pane's main content in a margin-less layout and passes tab selection through to
// it.
CustomDockView::CustomDockView(
    DockSettings &settings, const PaneServices &services, CustomTab selectedTab, QWidget *parent)
    : QWidget(parent)
    , m_content(new Custom_MainContent(settings, services, selectedTab))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The content is created without a parent; adding it to the layout makes this view its parent.
    layout->addWidget(m_content);
}

CustomTab CustomDockView::selectedTab() const
{
    return m_content->selectedTab();
}

void CustomDockView::setSelectedTab(CustomTab tab)
{
    m_content->setSelectedTab(tab);
}
