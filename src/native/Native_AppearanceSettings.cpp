#include "native/Native_AppearanceSettings.h"

#include "native/DockSettingsControls.h"

using namespace DockSettingsControls;

Native_AppearanceSettings::Native_AppearanceSettings(DockSettings &settings, QWidget *parent)
    : NativeSettingsPage(parent)
{
    addRow(toggleRow(settings, QStringLiteral("Single App Mode"),
                     QStringLiteral("Only keep the active app visible in the foreground, hiding  all others."),
                     &DockTempSettings::singleApp));
    addRow(toggleRow(settings, QStringLiteral("Only Show Active Apps"),
                     QStringLiteral("Show only the running apps in the dock. (Note: Disabling this requires manually "
                                    "re-adding all dock items.)"),
                     &DockTempSettings::activeAppsOnly));
    addRow(toggleRow(settings, QStringLiteral("Show Recent Applications"),
                     QStringLiteral("Show recent applications in the Dock."), &DockTempSettings::showRecentApps));
    addRow(toggleRow(settings, QStringLiteral("Indicate Hidden Apps"),
                     QStringLiteral("Dim the icons of hidden apps in the Dock."), &DockTempSettings::indicateHiddenApps));
    addRow(toggleRow(settings, QStringLiteral("Show Active Apps Indicator"),
                     QStringLiteral("Show a small dot below all open apps to easily differenciate."),
                     &DockTempSettings::indicateActiveApps));
}
