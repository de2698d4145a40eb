#include "native/Native_InteractionSettings.h"

#include "native/DockSettingsControls.h"

using namespace DockSettingsControls;

Native_InteractionSettings::Native_InteractionSettings(DockSettings &settings, QWidget *parent)
    : NativeSettingsPage(parent)
{
    addRow(toggleRow(settings, QStringLiteral("Hide/Show Delay"),
                     QStringLiteral("By default, macOS has a short delay before revealing the dock. Disable to remove it."),
                     &DockTempSettings::hideShowDelay));
    addRow(toggleRow(settings, QStringLiteral("Use Scroll Gestures"),
                     QStringLiteral("Swipe up with two fingers on any app in the dock to reveal all other windows of "
                                    "that app."),
                     &DockTempSettings::scrollGestures));
    addRow(toggleRow(settings, QStringLiteral("Minimize to Application"),
                     QStringLiteral("Minimize windows into their application\u2019s icon."),
                     &DockTempSettings::minimizeToApp));
    addRow(pickerRow(settings, QStringLiteral("Minimize Effect"),
                     QStringLiteral("Select the animation effect for minimizing windows."),
                     &DockTempSettings::minimizeEffect, DockTempSettings::minimizeEffects));
}
