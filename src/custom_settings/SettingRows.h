#pragma once

#include "platform/settings/Setting.h"

#include <QStringList>

class DropdownList;
class SettingsRow;

// The rows of the custom-dock pages, each control bound to its user-defaults
// key: it shows the stored value now and after every change, and the user's
// action writes the key. A row's title and caption, and a slider's range,
// step, default text and digits, are those the key table declares for its key.
namespace SettingRows {

SettingsRow *toggleRow(const SettingKey<bool> &key, UserDefaults &defaults);
SettingsRow *sliderRow(const SettingKey<double> &key, UserDefaults &defaults);
SettingsRow *pickerRow(const SettingKey<QString> &key, const QStringList &options, UserDefaults &defaults);
// `key`'s default must name a colour: it stands in for stored text that names none.
SettingsRow *colorRow(const SettingKey<QString> &key, UserDefaults &defaults);
// A button showing the list's stored value (`emptyText` for the empty text)
// that opens the list.
SettingsRow *dropdownRow(DropdownList &list, const QString &emptyText = {});

} // namespace SettingRows
