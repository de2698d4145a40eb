#pragma once

#include "platform/settings/Setting.h"

#include <QStringList>

class DropdownList;
class SettingsRow;
class SliderScale;

// The rows of the custom-dock pages, each control bound to its user-defaults
// key: it shows the stored value now and after every change, and the user's
// action writes the key.
namespace SettingRows {

SettingsRow *toggleRow(const QString &title, const QString &caption, const SettingKey<bool> &key);
SettingsRow *sliderRow(const QString &title, const QString &caption, const SettingKey<double> &key,
    const SliderScale &scale, const QString &defaultText, int fractionDigits);
SettingsRow *pickerRow(
    const QString &title, const QString &caption, const SettingKey<QString> &key, const QStringList &options);
// `key`'s default must name a colour: it stands in for stored text that names none.
SettingsRow *colorRow(const QString &title, const QString &caption, const SettingKey<QString> &key);
// A button showing the list's stored value (`emptyText` for the empty text)
// that opens the list.
SettingsRow *dropdownRow(
    const QString &title, const QString &caption, DropdownList &list, const QString &emptyText = {});

} // namespace SettingRows
