#include "native/Native_MagnificationSettings.h"

#include "kit/controls/SliderScale.h"
#include "kit/controls/SliderValueFormat.h"
#include "native/DockSettingsControls.h"

using namespace DockSettingsControls;

Native_MagnificationSettings::Native_MagnificationSettings(DockSettings &settings, QWidget *parent)
    : NativeSettingsPage(parent)
{
    addRow(toggleRow(settings, QStringLiteral("Magnification"),
                     QStringLiteral("Enable magnification when hovering over Dock icons."),
                     &DockTempSettings::magnification));
    addRow(sliderRow(settings, QStringLiteral("Magnification Size"),
                     QStringLiteral("Adjust the size of the magnified Dock icons."), &DockTempSettings::magnificationSize,
                     SliderScale(64, 128, 1), QStringLiteral("Default: 64"), SliderValueFormat::wholeNumber()));
}
