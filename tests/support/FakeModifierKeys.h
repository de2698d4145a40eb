#pragma once

#include "platform/desktop/ModifierKeys.h"

// Modifier keys a test holds down by setting `flags`.
class FakeModifierKeys : public ModifierKeys {
public:
    quint64 flags = 0;

    quint64 currentFlags() const override { return flags; }
};
