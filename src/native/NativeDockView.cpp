/*
 * Wraps one Native_MainContent edge to edge and forwards tab changes to it; the layout makes the
 * content this widget's child.
 */
#include "native/NativeDockView.h"

#include "native/Native_MainContent.h"

#include <QVBoxLayout>

NativeDockView::NativeDockView(DockSettings &settings, UserDefaults &defaults, NativeTab selectedTab, QWidget *parent)
    : QWidget(parent)
    , m_content(new Native_MainContent(settings, defaults, selectedTab))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
}

void NativeDockView::setSelectedTab(NativeTab tab)
{
    m_content->setSelectedTab(tab);
}
