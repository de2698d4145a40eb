/*
 * Builds five rows from Dock keys in the listed order, each made by DockSettingsControls on the
 * shared pane model; reordering the list reorders the page.
 */
#include "native/Native_AppearanceSettings.h"

#include "native/DockSettingsControls.h"
#include "platform/system/NativeDockKeys.h"

Native_AppearanceSettings::Native_AppearanceSettings(DockSettings &settings, QWidget *parent)
    : NativeSettingsPage(parent)
{
    for (const NativeDockKeys::Key *key : {&NativeDockKeys::singleApp, &NativeDockKeys::activeAppsOnly,
                                           &NativeDockKeys::showRecentApps, &NativeDockKeys::indicateHiddenApps,
                                           &NativeDockKeys::indicateActiveApps})
        addRow(DockSettingsControls::row(settings, *key));
}
