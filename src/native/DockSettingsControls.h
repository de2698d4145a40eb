#pragma once

#include "kit/pages/SettingsRow.h"
#include "native/DockTempSettings.h"

#include <QString>
#include <QStringList>

class DockSettings;
class SliderScale;
class SliderValueFormat;
class ToggleSwitch;

// Settings rows whose control edits one field of a DockSettings' value: the
// control shows the field now and after every change of the model, and the
// user's action writes the field.
namespace DockSettingsControls {

SettingsRow *toggleRow(DockSettings &settings, const QString &title, const QString &caption,
                       bool DockTempSettings::*field);
SettingsRow *sliderRow(DockSettings &settings, const QString &title, const QString &caption,
                       double DockTempSettings::*field, const SliderScale &scale, const QString &defaultText,
                       const SliderValueFormat &format);
SettingsRow *pickerRow(DockSettings &settings, const QString &title, const QString &caption,
                       QString DockTempSettings::*field, const QStringList &options);

} // namespace DockSettingsControls
