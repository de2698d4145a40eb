#pragma once

#include "platform/PointerDevice.h"

// A pointer a test moves by hand.
class FakePointerDevice : public PointerDevice {
public:
    PointerState current;
    mutable int queries = 0;

    PointerState state() const override
    {
        ++queries;
        return current;
    }
};
