#pragma once

#include <QFlags>
#include <QObject>
#include <QPointF>


// The pointer and keyboard as seen anywhere on the desktop, not only over the
// program's own windows.
struct PointerState {
    // In the dock's bottom-left screen coordinates.
    QPointF location;
    // ModifierFlag bits (platform/desktop/ModifierKeys.h).
    quint64 modifierFlags = 0;
    bool leftButtonDown = false;

    bool operator==(const PointerState &other) const = default;
};

// The desktop's pointer: read on demand, and watched for the changes someone
// asked for. Watching nothing costs nothing.
class PointerDevice : public QObject {
    Q_OBJECT
public:
    enum class Change {
        Motion = 0x1,
        LeftButton = 0x2,
        Keys = 0x4,
    };
    Q_DECLARE_FLAGS(Changes, Change)

    virtual PointerState state() const = 0;
    // From now on the signals report these changes, and only these.
    virtual void watch(Changes changes) = 0;

signals:
    void moved();
    void leftButtonPressed();
    // A key went down or up; the modifier keys may have changed.
    void keysChanged();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PointerDevice::Changes)
