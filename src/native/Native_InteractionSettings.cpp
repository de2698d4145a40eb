/*
 * Builds four rows from Dock keys in the listed order through DockSettingsControls, all on the
 * shared pane model.
 */
#include "native/Native_InteractionSettings.h"

#include "native/DockSettingsControls.h"
#include "platform/system/NativeDockKeys.h"

Native_InteractionSettings::Native_InteractionSettings(DockSettings &settings, QWidget *parent)
    : NativeSettingsPage(parent)
{
    for (const NativeDockKeys::Key *key : {&NativeDockKeys::hideShowDelay, &NativeDockKeys::scrollGestures,
                                           &NativeDockKeys::minimizeToApp, &NativeDockKeys::minimizeEffect})
        addRow(DockSettingsControls::row(settings, *key));
}
