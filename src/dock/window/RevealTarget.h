#pragma once

#include <QRectF>
#include <QString>

// How a dock window fades, and slides towards or away from its edge.
struct RevealAnimation {
    bool slide = false;
    bool vertical = false;
    bool fromLeft = false;
    bool fromTop = false;
    double duration = 0.15;
    double distance = 50.0;
};

// What revealing and hiding need of one dock window.
class RevealTarget {
public:
    virtual ~RevealTarget() = default;

    // In bottom-left screen coordinates.
    virtual QRectF frame() const = 0;
    // The name of the display the window belongs to.
    virtual QString displayName() const = 0;

    // Shows the window at rest: fully opaque, content in place, no animation running.
    virtual void orderIn() = 0;
    // Hides the window and puts its content back at rest for the next show.
    virtual void orderOut() = 0;
    virtual void playShowAnimation(const RevealAnimation &animation) = 0;
    virtual void playHideAnimation(const RevealAnimation &animation) = 0;
    // Whether the pointer is over the window, as far as the window hears it.
    virtual bool isUnderPointer() const { return false; }
};
