#pragma once

#include "kit/pages/PaneServices.h"
#include "native/DockSettings.h"
#include "platform/settings/Setting.h"

#include <QObject>
#include <QString>

#include <array>

struct CustomDockPreset;

// The state of one run of the first-run onboarding and what its pages do with
// it: the page shown, the dock choice, the presets, the personal options, and
// the finishing step that applies them. Each onboarding view owns one; a new
// run starts again from the beginning, while the user defaults keep what is
// stored.
class OnboardingFlow : public QObject {
    Q_OBJECT
public:
    static constexpr int totalPages = 4;
    enum Page { Welcome, ChooseDock, Presets, Personalize };
    enum Dock { CustomDockCard, NativeDockCard };

    explicit OnboardingFlow(const PaneServices &services, QObject *parent = nullptr);

    // What the pages of the onboarding use of the program.
    const PaneServices &services() const { return m_services; }

    int currentPage() const { return m_currentPage; }
    // A page outside 0 to 3 is ignored.
    void setCurrentPage(int page);
    void goToPreviousPage();
    // Next page, or on the last one the finishing step, which runs once.
    void continueOrFinishOnboarding();
    bool hasFinished() const { return m_finished; }

    // "AppFocus": "Custom" or "Native" once a dock has been chosen.
    QString appFocus() const { return m_appFocus(); }

    // The dock choice.
    int selectedDock() const { return m_selectedDock; }
    void setSelectedDock(int dock);
    bool isCustomDockLocked() const { return m_isCustomDockLocked; }
    // Locks the custom-dock card where this system cannot host the custom
    // dock, preselects a card and says which.
    void checkCustomDockAvailability();
    // Stores the focus ("Custom" or "Native"), then shows `page`.
    void chooseDockFocus(const QString &focus, int page);
    // The keys of the dock-choice page: Return chooses the selected card,
    // Backspace goes back, Left and Right move the selection.
    void handleOnboardingKeyDown(int key);
    void selectPreviousDock();
    void selectNextDock();

    // The presets, by their numbers.
    int selectedPreset() const { return m_selectedPreset; }
    bool isHovered(int number) const;
    void setHovered(int number, bool hovered);
    bool isClicked(int number) const;
    // Switches the custom dock on and writes the preset; the card shows the
    // click for 0.1 s.
    void selectPreset(const CustomDockPreset &preset);

    // The personal options.
    bool launchAtLogin() const { return m_launchAtLogin; }
    void setLaunchAtLogin(bool on);
    bool disableNativeDock() const { return m_disableNativeDock; }
    void setDisableNativeDock(bool on);
    bool newsletter() const { return m_newsletter; }
    // Switching it on asks for the e-mail address.
    void setNewsletter(bool on);
    QString newsletterEmail() const { return m_newsletterEmail; }
    void setNewsletterEmail(const QString &email);
    QString newsletterResponseMessage() const { return m_newsletterResponseMessage; }
    // Reads launch at login at once and the native Dock's preferences off the
    // GUI thread. Until the Dock answers, Dock-less mode shows it as last
    // read; a flip made before the answer is kept.
    void loadPersonalizeState();
    // Sends the e-mail address as typed; a failure is only printed.
    void subscribeToNewsletter();

    DockSettings &dockSettings() { return m_dockSettings; }

signals:
    void currentPageChanged();
    void selectedDockChanged();
    void presetCardChanged(int number);
    void personalizeStateChanged();
    void newsletterAlertRequested();

private:
    void finish();
    void applyDockLessMode();
    void setClicked(int number, bool clicked);

    const PaneServices m_services;
    int m_currentPage = Welcome;
    bool m_finished = false;
    Setting<QString> m_appFocus;
    Setting<bool> m_customDock;
    bool m_launchAtLogin = false;
    bool m_disableNativeDock = false;
    // Since the page was last shown: the user set Dock-less mode, and the
    // Dock's preferences were read into m_dockSettings.
    bool m_dockLessChosen = false;
    bool m_dockRead = false;
    int m_selectedDock = CustomDockCard;
    bool m_isCustomDockLocked = false;
    DockSettings m_dockSettings;
    bool m_newsletter = false;
    QString m_newsletterResponseMessage;
    QString m_newsletterEmail;
    int m_selectedPreset = -1;
    std::array<bool, 4> m_isHovered {};
    std::array<bool, 4> m_isClicked {};
};
