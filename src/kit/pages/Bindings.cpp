/*
 * Each bind shows the setting's value now, shows it again through onChanged with the control as
 * the receiver, and, for three of the controls, passes the user's own edit back to setValue.
 * Showing uses the controls' plain setters, while writing hangs on the user-only paths (the write
 * callback, valueEdited, activated), so showing a value never stores it.
 */
#include "kit/pages/Bindings.h"

#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/popovers/DropdownButton.h"

namespace Bindings {

void bind(ToggleSwitch *toggle, Setting<bool> setting)
{
    toggle->setChecked(setting.value());
    setting.onChanged(toggle, [toggle, setting] { toggle->setChecked(setting.value()); });
    // mutable because a by-value capture is const otherwise. A later setChecked with the value
    // already shown emits no `toggled`.
    toggle->setWrite([setting](bool on) mutable { setting.setValue(on); });
}

void bind(CompactSlider *slider, Setting<double> setting)
{
    slider->setValue(setting.value());
    setting.onChanged(slider, [slider, setting] { slider->setValue(setting.value()); });
    // valueEdited rather than a plain value signal, so the setValue calls above do not write back.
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

void bind(DropdownButton *button, Setting<QString> setting, const QString &emptyText)
{
    const auto show = [button, setting, emptyText] {
        const QString value = setting.value();
        // setText gives a button a mnemonic from an "&", so the shortcut is cleared after every
        // text change, not once.
        button->setText(value.isEmpty() ? emptyText : value);
        // A stored text is shown, never read as a mnemonic ("&" + key).
        button->setShortcut({});
    };
    // Shown once now, then again on each change of the setting.
    show();
    setting.onChanged(button, show);
}

} // namespace Bindings
