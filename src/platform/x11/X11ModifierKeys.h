#pragma once

#include "platform/desktop/ModifierKeys.h"

#include <cstdint>

class X11Connection;

// The modifier flags of an X11 key-and-button state mask.
quint64 modifierFlagsFromX11Mask(uint16_t mask);

// Asks the X server for the pointer's key-and-button state.
class X11ModifierKeys : public ModifierKeys {
public:
    explicit X11ModifierKeys(X11Connection &connection);

    quint64 currentFlags() const override;

private:
    X11Connection &m_connection;
};
