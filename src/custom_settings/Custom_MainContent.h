#pragma once

#include "kit/pages/CustomTab.h"
#include "kit/pages/PaneServices.h"
#include "kit/pages/PromptDialog.h"

#include <QPointer>
#include <QWidget>

class DockSettings;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class StyledButton;

// The custom pane: the selected tab's title with "Install Community Dock"
// over the tab's page, which is built afresh on every change of tab. Each
// time the pane comes on screen it reads the native Dock into the main
// window's model, off the GUI thread.
class Custom_MainContent : public QWidget {
    Q_OBJECT
public:
    Custom_MainContent(
        DockSettings &settings, const PaneServices &services, CustomTab selectedTab, QWidget *parent = nullptr);

    CustomTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(CustomTab tab);

    QWidget *page() const { return m_page; }
    StyledButton *installButton() const { return m_installButton; }
    // The installer alert while it is open.
    PromptDialog *installer() const { return m_installer; }
    QString themeID() const { return m_themeID; }

    void showCommunityDockInstaller();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applyColours();
    void loadNativeDockSettingsOnAppear();

    DockSettings &m_settings;
    const PaneServices m_services;
    CustomTab m_selectedTab;
    QLabel *m_title;
    StyledButton *m_installButton;
    QVBoxLayout *m_pageArea;
    QWidget *m_pageFrame = nullptr;
    QWidget *m_page = nullptr;
    QString m_themeID;
    QPointer<PromptDialog> m_installer;
    // Counts appearances, so that a read started for an earlier one is dropped.
    int m_appearance = 0;
};
