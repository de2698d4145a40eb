#pragma once

#include "native/NativeSettingsPage.h"

class DockSettings;

// The "Appearance" tab: edits the pane's model; nothing reaches the Dock
// before the pane's "Apply".
class Native_AppearanceSettings : public NativeSettingsPage {
    Q_OBJECT
public:
    explicit Native_AppearanceSettings(DockSettings &settings, QWidget *parent = nullptr);
};
