#pragma once

#include "native/NativeSettingsPage.h"

class DockSettings;

// The "Magnification" tab: edits the pane's model; nothing reaches the Dock
// before the pane's "Apply".
class Native_MagnificationSettings : public NativeSettingsPage {
    Q_OBJECT
public:
    explicit Native_MagnificationSettings(DockSettings &settings, QWidget *parent = nullptr);
};
