#pragma once

#include "kit/pages/PaneServices.h"
#include "native/DockSettings.h"
#include "platform/settings/Setting.h"

#include <QWidget>

class SettingsColumn;
class ToggleSwitch;

// The "General" tab: switching the custom dock on and off, its displays,
// replacing the native Dock, and where the dock sits. The switches act on
// the user's own flips only: the dock writes "CustomDock" itself while it
// handles the notifications posted here.
class Custom_GeneralSettings : public QWidget {
    Q_OBJECT
public:
    explicit Custom_GeneralSettings(const PaneServices &services, QWidget *parent = nullptr);

    // The page's own model of the native Dock, loaded each time the
    // "Disable and Replace Native Dock" row comes on screen.
    DockSettings &dockSettings() { return m_dockSettings; }

    void moveNativeDockAside(bool disableDock);
    // Loads the native Dock off the GUI thread; the row shows whether the
    // Dock is shrunk to size 1 once the values are in. Until then it takes
    // no flip, which would write default values over the Dock's own.
    void reloadNativeDockState();

signals:
    // The native Dock's preferences were read into the page's model.
    void nativeDockStateLoaded();

private:
    const PaneServices m_services;
    QWidget *activationAndDisplaySection();
    QWidget *layoutAndAppearanceSection();
    void updateLayoutRows();
    void postDockVisibilityNotification(bool enabled) const;
    void postDockRestartNotifications() const;
    void resetAlignmentsOnFullWidthOff(bool fullWidth) const;

    Setting<QString> m_selectedPosition;
    Setting<bool> m_fullWidth;
    Setting<bool> m_showTimeInDock;
    DockSettings m_dockSettings;
    ToggleSwitch *m_disableDockToggle = nullptr;
    SettingsColumn *m_layoutRows = nullptr;
    SettingsColumn *m_alignmentRows = nullptr;
    QWidget *m_widthMultiplierRow = nullptr;
    QWidget *m_timeAlignmentRow = nullptr;
};
