#pragma once

#include "platform/settings/Setting.h"

class CompactSlider;
class CustomSegmentedPicker;
class DropdownButton;
class ToggleSwitch;

// Keeps a control and a user-defaults key in step: the control shows the
// stored value now and after every change made anywhere, and the user's
// action writes the key. Showing a value never writes it back.
namespace Bindings {

void bind(ToggleSwitch *toggle, Setting<bool> setting);
void bind(CompactSlider *slider, Setting<double> setting);
void bind(CustomSegmentedPicker *picker, Setting<QString> setting);
// The button shows the stored text as it is, `emptyText` in place of the
// empty text; its list writes the key.
void bind(DropdownButton *button, Setting<QString> setting, const QString &emptyText = {});

} // namespace Bindings
