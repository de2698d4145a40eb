#pragma once

#include "kit/popovers/PopoverState.h"

// The popover state of the add-folder sheet, which draws its colour list.
class FolderSheetPopoverManager : public PopoverState {
    Q_OBJECT
public:
    using PopoverState::PopoverState;

    // The one instance, made on first use and kept until the program ends.
    static FolderSheetPopoverManager &shared();
};
