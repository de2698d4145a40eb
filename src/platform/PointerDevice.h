#pragma once

#include <QPointF>
#include <memory>

// The pointer and keyboard as seen anywhere on the desktop, not only over the
// program's own windows.
struct PointerState {
    // In the dock's bottom-left screen coordinates.
    QPointF location;
    // ModifierFlag bits (platform/ModifierKeys.h).
    quint64 modifierFlags = 0;
    bool leftButtonDown = false;

    bool operator==(const PointerState &other) const = default;
};

class PointerDevice {
public:
    virtual ~PointerDevice() = default;

    virtual PointerState state() const = 0;

    // The window system's pointer; Qt's cursor position when there is no X display.
    static std::unique_ptr<PointerDevice> createDesktop();
};
