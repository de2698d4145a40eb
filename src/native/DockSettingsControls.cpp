#include "native/DockSettingsControls.h"

#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/SettingsRow.h"
#include "native/DockSettings.h"

namespace DockSettingsControls {

SettingsRow *toggleRow(DockSettings &settings, const QString &title, const QString &caption,
                       bool DockTempSettings::*field)
{
    auto *toggle = new ToggleSwitch;
    const auto show = [toggle, &settings, field] { toggle->setChecked(settings.tempSettings().*field); };
    show();
    QObject::connect(&settings, &DockSettings::changed, toggle, show);
    QObject::connect(toggle, &ToggleSwitch::clicked, &settings,
                     [&settings, field](bool on) { settings.setField(field, on); });
    return settingsRow(title, caption, toggle);
}

SettingsRow *sliderRow(DockSettings &settings, const QString &title, const QString &caption,
                       double DockTempSettings::*field, const SliderScale &scale, const QString &defaultText,
                       const SliderValueFormat &format)
{
    auto *slider = new CompactSlider(scale, defaultText, format);
    const auto show = [slider, &settings, field] { slider->setValue(settings.tempSettings().*field); };
    show();
    QObject::connect(&settings, &DockSettings::changed, slider, show);
    QObject::connect(slider, &CompactSlider::valueEdited, &settings,
                     [&settings, field](double value) { settings.setField(field, value); });
    return settingsRow(title, caption, slider);
}

SettingsRow *pickerRow(DockSettings &settings, const QString &title, const QString &caption,
                       QString DockTempSettings::*field, const QStringList &options)
{
    auto *picker = new CustomSegmentedPicker(options);
    const auto show = [picker, &settings, field] { picker->setSelection(settings.tempSettings().*field); };
    show();
    QObject::connect(&settings, &DockSettings::changed, picker, show);
    QObject::connect(picker, &CustomSegmentedPicker::activated, &settings,
                     [&settings, field](const QString &option) { settings.setField(field, option); });
    return settingsRow(title, caption, picker);
}

} // namespace DockSettingsControls
