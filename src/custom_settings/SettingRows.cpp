#include "custom_settings/SettingRows.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/StoredColorPicker.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/SliderScale.h"
#include "kit/controls/SliderValueFormat.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/Bindings.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/DropdownButton.h"

namespace SettingRows {

SettingsRow *toggleRow(const QString &title, const QString &caption, const SettingKey<bool> &key)
{
    auto *toggle = new ToggleSwitch;
    Bindings::bind(toggle, Setting<bool>(key));
    return settingsRow(title, caption, toggle);
}

SettingsRow *sliderRow(const QString &title, const QString &caption, const SettingKey<double> &key,
    const SliderScale &scale, const QString &defaultText, int fractionDigits)
{
    auto *slider = new CompactSlider(scale, defaultText, SliderValueFormat::fractionDigits(fractionDigits));
    Bindings::bind(slider, Setting<double>(key));
    return settingsRow(title, caption, slider);
}

SettingsRow *pickerRow(
    const QString &title, const QString &caption, const SettingKey<QString> &key, const QStringList &options)
{
    auto *picker = new CustomSegmentedPicker(options);
    Bindings::bind(picker, Setting<QString>(key));
    return settingsRow(title, caption, picker);
}

SettingsRow *colorRow(const QString &title, const QString &caption, const SettingKey<QString> &key)
{
    return settingsRow(title, caption, new StoredColorPicker(key));
}

SettingsRow *dropdownRow(const QString &title, const QString &caption, DropdownList &list, const QString &emptyText)
{
    auto *button = new DropdownButton;
    Bindings::bind(button, list.setting(), emptyText);
    QObject::connect(button, &DropdownButton::clicked, &list, [&list, button] { list.open(button); });
    return settingsRow(title, caption, button);
}

} // namespace SettingRows
