/*
 * Connects three kinds of control to settings in one pattern. Each control is set from the stored
 * value, follows later changes through onChanged tied to its own lifetime, and writes back only
 * from its user-edit path: setWrite, valueEdited or activated.
 */
#include "kit/Bindings.h"

#include "kit/CompactSlider.h"
#include "kit/CustomSegmentedPicker.h"
#include "kit/ToggleSwitch.h"

namespace Bindings {

void bind(ToggleSwitch *toggle, Setting<bool> setting)
{
    toggle->setChecked(setting.value());
    setting.onChanged(toggle, [toggle, setting] { toggle->setChecked(setting.value()); });
    // The lambda is mutable so that its captured copy of the setting can call setValue.
    toggle->setWrite([setting](bool on) mutable { setting.setValue(on); });
}

void bind(CompactSlider *slider, Setting<double> setting)
{
    slider->setValue(setting.value());
    setting.onChanged(slider, [slider, setting] { slider->setValue(setting.value()); });
    // Writing from valueEdited, not from every value change, keeps the onChanged handler's
    // setValue from writing the key back.
    QObject::connect(slider, &CompactSlider::valueEdited, slider,
                     [setting](double value) mutable { setting.setValue(value); });
}

void bind(CustomSegmentedPicker *picker, Setting<QString> setting)
{
    picker->setSelection(setting.value());
    setting.onChanged(picker, [picker, setting] { picker->setSelection(setting.value()); });
    QObject::connect(picker, &CustomSegmentedPicker::activated, picker,
                     [setting](const QString &option) mutable { setting.setValue(option); });
}

} // namespace Bindings
