#pragma once

#include "native/NativeSettingsPage.h"

class DockSettings;

// The "Interactions" tab: edits the pane's model; nothing reaches the Dock
// before the pane's "Apply".
class Native_InteractionSettings : public NativeSettingsPage {
    Q_OBJECT
public:
    explicit Native_InteractionSettings(DockSettings &settings, QWidget *parent = nullptr);
};
