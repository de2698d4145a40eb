/*
 * Builds two rows, magnification and its size, through DockSettingsControls on the shared pane
 * model.
 */
#include "native/Native_MagnificationSettings.h"

#include "native/DockSettingsControls.h"
#include "platform/system/NativeDockKeys.h"

Native_MagnificationSettings::Native_MagnificationSettings(DockSettings &settings, QWidget *parent)
    : NativeSettingsPage(parent)
{
    addRow(DockSettingsControls::row(settings, NativeDockKeys::magnification));
    addRow(DockSettingsControls::row(settings, NativeDockKeys::magnificationSize));
}
