#pragma once

#include "kit/pages/NativeTab.h"

#include <QWidget>

class DockSettings;
class Native_MainContent;
class UserDefaults;

// What the main window shows on its right while the native Dock is being
// edited: the native pane on the main window's model and tab.
class NativeDockView : public QWidget {
    Q_OBJECT
public:
    NativeDockView(DockSettings &settings, UserDefaults &defaults, NativeTab selectedTab, QWidget *parent = nullptr);

    // The sidebar's choice; the model is kept and not reloaded.
    void setSelectedTab(NativeTab tab);
    Native_MainContent *content() const { return m_content; }

private:
    Native_MainContent *m_content;
};
