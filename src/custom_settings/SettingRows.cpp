/*
 * Each row function creates a control, binds it to a Setting over its key through Bindings, and
 * wraps it with the label and caption the key table declares. Every row function goes through
 * declared. A key missing from the table, or one with an empty label, therefore stops the program
 * with qFatal as the page is built, instead of showing a blank row.
 */
#include "custom_settings/SettingRows.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/StoredColorPicker.h"
#include "items/SettingsKeys.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/SliderScale.h"
#include "kit/controls/SliderValueFormat.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/Bindings.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/DropdownButton.h"

namespace SettingRows {

namespace {

// A page's row for a key the table gives none is a mistake in the program.
const Keys::KeyInfo &declared(const QString &key)
{
    const Keys::KeyInfo *info = Keys::keyInfo(key);
    if (!info || info->label.isEmpty())
        qFatal("no settings row is declared for %s", qPrintable(key));
    return *info;
}

SettingsRow *row(const QString &key, QWidget *control)
{
    const Keys::KeyInfo &info = declared(key);
    return settingsRow(info.label, info.caption, control);
}

} // namespace

SettingsRow *toggleRow(const SettingKey<bool> &key, UserDefaults &defaults)
{
    auto *toggle = new ToggleSwitch;
    Bindings::bind(toggle, Setting<bool>(key, defaults));
    return row(key.key(), toggle);
}

SettingsRow *sliderRow(const SettingKey<double> &key, UserDefaults &defaults)
{
    const Keys::KeyInfo &info = declared(key.key());
    // A slider needs a declared range with a positive step. A step of zero or less aborts here,
    // before SliderScale receives it.
    if (!info.range || info.range->step <= 0)
        qFatal("no slider is declared for %s", qPrintable(key.key()));
    auto *slider = new CompactSlider(SliderScale(info.range->minimum, info.range->maximum, info.range->step),
        info.defaultText, SliderValueFormat::fractionDigits(info.fractionDigits));
    Bindings::bind(slider, Setting<double>(key, defaults));
    // settingsRow is called directly because the key's info is already looked up.
    return settingsRow(info.label, info.caption, slider);
}

SettingsRow *pickerRow(const SettingKey<QString> &key, const QStringList &options, UserDefaults &defaults)
{
    auto *picker = new CustomSegmentedPicker(options);
    Bindings::bind(picker, Setting<QString>(key, defaults));
    return row(key.key(), picker);
}

SettingsRow *colorRow(const SettingKey<QString> &key, UserDefaults &defaults)
{
    return row(key.key(), new StoredColorPicker(key, defaults));
}

SettingsRow *dropdownRow(DropdownList &list, const QString &emptyText)
{
    auto *button = new DropdownButton;
    Bindings::bind(button, list.setting(), emptyText);
    // The lambda holds the list by reference. Because the list is the connection's context, Qt
    // drops the connection when the list is destroyed, so a later click cannot reach a deleted
    // list.
    QObject::connect(button, &DropdownButton::clicked, &list, [&list, button] { list.open(button); });
    return row(list.setting().key(), button);
}

} // namespace SettingRows
