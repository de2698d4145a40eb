#pragma once

#include "platform/Setting.h"

class CompactSlider;
class CustomSegmentedPicker;
class ToggleSwitch;

// Keeps a control and a user-defaults key in step: the control shows the
// stored value now and after every change made anywhere, and the user's
// action writes the key. Showing a value never writes it back.
namespace Bindings {

void bind(ToggleSwitch *toggle, Setting<bool> setting);
void bind(CompactSlider *slider, Setting<double> setting);
void bind(CustomSegmentedPicker *picker, Setting<QString> setting);

} // namespace Bindings
