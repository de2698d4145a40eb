#pragma once

#include "kit/popovers/PopoverState.h"

// The popover state of the components sheet, which draws the lists of the
// clock, badge and trash pages shown inside it.
class ComponentSheetPopoverManager : public PopoverState {
    Q_OBJECT
public:
    using PopoverState::PopoverState;

    // The one instance, made on first use and kept until the program ends.
    static ComponentSheetPopoverManager &shared();
};
