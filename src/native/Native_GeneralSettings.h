#pragma once

#include "native/DockSettings.h"
#include "native/NativeSettingsPage.h"
#include "platform/settings/Setting.h"

class ToggleSwitch;

// The "General" tab. Its rows edit the pane's model, which reaches the Dock
// with the pane's "Apply"; Dock-less mode and the presets act on the Dock at
// once through the page's own model, reloaded from the Dock whenever the tab
// is shown.
class Native_GeneralSettings : public NativeSettingsPage {
    Q_OBJECT
public:
    Native_GeneralSettings(DockSettings &settings, UserDefaults &defaults, QWidget *parent = nullptr);

    // Loads the page's own model off the GUI thread and then shows Dock-less
    // mode as the Dock's tile size says; the toggle takes no flip until then.
    void reloadNativeDockState();
    // The user's flip of "Dock-less Mode": writes the mode to the Dock.
    void moveNativeDockAside(bool enabled);
    // Applies a preset to the Dock and shows it on every native page.
    void applyNativePreset(void (DockSettings::*preset)());

private:
    QWidget *presetsRow();

    DockSettings &m_settings;
    DockSettings m_dockSettings;
    Setting<QString> m_selectedPosition;
    ToggleSwitch *m_dockLessToggle = nullptr;
};
