#pragma once

#include "items/APIResponse.h"
#include "kit/pages/CustomTab.h"
#include "kit/pages/NativeTab.h"
#include "kit/pages/PaneServices.h"
#include "platform/settings/Setting.h"

#include <QPointer>
#include <QWidget>

class BannerLayer;
class DockSettings;
class FeedbackFormView;
class PaneCard;
class PopoverHost;
class Sidebar;

// The main window once setup has finished: the sidebar beside the pane of
// the dock being edited ("AppFocus" exactly "Native": the native pane, any
// other value: the custom pane), the timed banner with the update check each
// time it comes on screen, the layer in which every dropdown of the window is
// drawn, and the feedback sheet. The app-settings sheet belongs to the
// application: the sidebar asks for it with `settingsRequested`.
class ContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContentView(const PaneServices &services, QWidget *parent = nullptr);
    ~ContentView() override;

    NativeTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(NativeTab tab);
    CustomTab selectedCustomTab() const { return m_selectedCustomTab; }
    void setSelectedCustomTab(CustomTab tab);

    bool showMenuBarMessage() const;
    bool showUpdateAvailableAlert() const { return m_showUpdateAvailableAlert; }
    QString updateResponseMessage() const { return m_updateResponseMessage; }

    bool isFeedbackSheetPresented() const { return m_isFeedbackSheetPresented; }
    void setFeedbackSheetPresented(bool presented);
    FeedbackFormView *feedbackSheet() const;

    DockSettings &settings() const { return *m_settings; }
    Sidebar *sidebar() const { return m_sidebar; }
    // The native pane (NativeDockView) or the custom pane (CustomDockView).
    QWidget *pane() const;
    BannerLayer *banner() const { return m_banner; }
    PopoverHost *popoverHost() const { return m_popoverHost; }

    // Shows the banner for 5 s and asks the web service for a newer version.
    void startBannerAndUpdateCheck();
    void hideBanner();

signals:
    void selectedTabChanged(NativeTab tab);
    void selectedCustomTabChanged(CustomTab tab);
    void settingsRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showPane();
    void setShowMenuBarMessage(bool shown);
    void checkForUpdates();
    void handleUpdateCheckReply(const APIResult &result);
    void bannerTapped();

    const PaneServices m_services;
    NativeTab m_selectedTab = NativeTab::general;
    CustomTab m_selectedCustomTab = CustomTab::general;
    bool m_showUpdateAvailableAlert = false;
    QString m_updateResponseMessage;
    bool m_isFeedbackSheetPresented = false;
    Setting<QString> m_appFocus;
    DockSettings *m_settings;
    Sidebar *m_sidebar;
    PaneCard *m_card;
    BannerLayer *m_banner;
    PopoverHost *m_popoverHost;
    QPointer<FeedbackFormView> m_feedbackSheet;
};
