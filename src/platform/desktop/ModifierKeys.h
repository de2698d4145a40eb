#pragma once

#include <QtGlobal>

// Modifier-key flags as the settings and the dock's reveal logic name them:
// Option is Alt and Command is the Super key on this desktop.
namespace ModifierFlag {
enum : quint64 {
    CapsLock = 0x10000,
    Shift = 0x20000,
    Control = 0x40000,
    Option = 0x80000,
    Command = 0x100000,
};
} // namespace ModifierFlag

// The modifier keys held at this moment, asked of the window system.
class ModifierKeys {
public:
    virtual ~ModifierKeys() = default;

    // The ModifierFlag bits of the keys held now.
    virtual quint64 currentFlags() const = 0;
};
