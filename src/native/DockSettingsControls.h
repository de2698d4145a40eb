#pragma once

#include "kit/pages/SettingsRow.h"
#include "native/DockTempSettings.h"

#include <QString>

class DockSettings;

// Settings rows whose control edits one field of a DockSettings' value: the
// control shows the field now and after every change of the model, and the
// user's action writes the field.
namespace DockSettingsControls {

// The row of `key`, with its title and caption, bound to its field of
// DockTempSettings: a toggle for a flag, a slider over its range for a
// number (its default beside it), a picker of its words for a word.
SettingsRow *row(DockSettings &settings, const NativeDockKeys::Key &key);
// A toggle of `field` in a row of another title: the custom pane's Dock-less switch.
SettingsRow *toggleRow(DockSettings &settings, const QString &title, const QString &caption,
                       bool DockTempSettings::*field);

} // namespace DockSettingsControls
