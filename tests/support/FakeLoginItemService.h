#pragma once

#include "platform/xdg/LoginItemService.h"

// Login-item registration in memory; `failing` makes every change fail.
class FakeLoginItemService : public LoginItemService {
public:
    bool isEnabled() const override { return enabled; }
    bool setEnabled(bool on) override
    {
        calls << on;
        if (failing)
            return false;
        enabled = on;
        return true;
    }

    bool enabled = false;
    bool failing = false;
    QList<bool> calls;
};
