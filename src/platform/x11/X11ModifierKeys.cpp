/*
 * Translates an X11 key-and-button state mask into modifier flags, and reads the current mask with
 * one pointer query on the shared connection. Only the Shift, Lock, Control, Mod1 and Mod4 bits
 * are mapped; every other bit, buttons included, is dropped.
 */
#include "platform/x11/X11ModifierKeys.h"

#include "platform/x11/X11Connection.h"

quint64 modifierFlagsFromX11Mask(uint16_t mask)
{
    quint64 flags = 0;
    if (mask & XCB_MOD_MASK_SHIFT)
        flags |= ModifierFlag::Shift;
    if (mask & XCB_MOD_MASK_LOCK)
        flags |= ModifierFlag::CapsLock;
    if (mask & XCB_MOD_MASK_CONTROL)
        flags |= ModifierFlag::Control;
    if (mask & XCB_MOD_MASK_1)
        flags |= ModifierFlag::Option;
    if (mask & XCB_MOD_MASK_4)
        flags |= ModifierFlag::Command;
    return flags;
}

X11ModifierKeys::X11ModifierKeys(X11Connection &connection)
    : m_connection(connection)
{
}

quint64 X11ModifierKeys::currentFlags() const
{
    const auto pointer = m_connection.queryPointer();
    // A failed pointer query counts as no modifiers held.
    return pointer ? modifierFlagsFromX11Mask(pointer->mask) : 0;
}
