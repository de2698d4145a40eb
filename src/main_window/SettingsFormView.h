#pragma once

#include "kit/pages/SheetFrame.h"
#include "main_window/AppIcon.h"
#include "platform/settings/Setting.h"

class AppIconRow;
class ApplicationIcon;
struct PaneServices;
class ToggleSwitch;

// The application's own settings sheet: launch at login, the menu-bar icon
// and the application icon. Every change takes effect at once; "OK" and the
// close button only dismiss it. The chosen icon is applied again each time
// the sheet is shown.
class SettingsFormView : public SheetFrame {
    Q_OBJECT
public:
    // Without services the program's are used.
    SettingsFormView(const PaneServices &services, QWidget *presenter);

    // Applies `icon` and records it; a refusal changes nothing.
    void setAppIcon(AppIcon icon);
    void restoreSavedAppIcon();

    AppIcon currentAppIcon() const;
    QList<AppIconRow *> iconRows() const { return m_iconRows; }
    ToggleSwitch *launchAtLoginToggle() const { return m_launchAtLogin; }
    ToggleSwitch *hideInMenuBarToggle() const { return m_hideInMenuBar; }
    QAbstractButton *okButton() const { return m_okButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *iconSection();
    void markCurrentIcon();

    ApplicationIcon &m_applicationIcon;
    Setting<QString> m_currentAppIcon;
    Setting<QString> m_savedAppIcon;
    ToggleSwitch *m_launchAtLogin;
    ToggleSwitch *m_hideInMenuBar;
    QAbstractButton *m_okButton;
    QList<AppIconRow *> m_iconRows;
};
