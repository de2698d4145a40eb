#pragma once

#include "platform/desktop/PointerDevice.h"

#include <xcb/xcb.h>

#include <optional>

class X11Connection;

// The pointer read with one pointer query (position, modifier keys, buttons)
// and watched through XInput 2 raw events on the root window, which report
// every device's motion, clicks and keys wherever the pointer is.
class X11PointerDevice : public PointerDevice {
    Q_OBJECT
public:
    explicit X11PointerDevice(X11Connection &connection);

    PointerState state() const override;
    void watch(Changes changes) override;

private:
    std::optional<uint8_t> inputOpcode();
    void handleEvent(const xcb_generic_event_t *event);

    X11Connection &m_connection;
    // The XInput extension's major opcode once it is known to speak version 2.
    std::optional<std::optional<uint8_t>> m_inputOpcode;
    Changes m_watched;
};
