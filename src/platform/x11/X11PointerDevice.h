#pragma once

#include "platform/PointerDevice.h"

class X11Connection;

// One pointer query gives the position, the modifier keys and the buttons.
class X11PointerDevice : public PointerDevice {
public:
    explicit X11PointerDevice(X11Connection &connection);

    PointerState state() const override;

private:
    X11Connection &m_connection;
};
