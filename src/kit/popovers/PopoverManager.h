#pragma once

#include "kit/popovers/PopoverState.h"

// The popover state of the main window, which draws every dropdown of its
// pages, its sidebar included.
class PopoverManager : public PopoverState {
    Q_OBJECT
public:
    using PopoverState::PopoverState;

    // The one instance, made on first use and kept until the program ends.
    static PopoverManager &shared();
};
