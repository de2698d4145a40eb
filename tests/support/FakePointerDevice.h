#pragma once

#include "platform/desktop/PointerDevice.h"

// A pointer a test moves by hand. Each change is reported only while it is watched, as the desktop's would be.
class FakePointerDevice : public PointerDevice {
public:
    PointerState current;
    Changes watched;
    mutable int queries = 0;

    PointerState state() const override
    {
        ++queries;
        return current;
    }
    void watch(Changes changes) override { watched = changes; }

    void moveTo(QPointF location)
    {
        current.location = location;
        if (watched & Change::Motion)
            emit moved();
    }
    void setLeftButtonDown(bool down)
    {
        current.leftButtonDown = down;
        if (down && (watched & Change::LeftButton))
            emit leftButtonPressed();
    }
    void setModifierFlags(quint64 flags)
    {
        current.modifierFlags = flags;
        if (watched & Change::Keys)
            emit keysChanged();
    }
};
