#pragma once

#include "dock/window/RevealTarget.h"

class QWidget;

// The show and hide animations of a dock window: its opacity fades and, near
// the screen edge, its content slides in from or out towards that edge.
class WindowLayerAnimator {
public:
    static void animateShow(QWidget *window, QWidget *content, const RevealAnimation &animation);
    static void animateHide(QWidget *window, QWidget *content, const RevealAnimation &animation);
    // Stops any animation and puts the window back at rest: opaque, content in place.
    static void restore(QWidget *window, QWidget *content);
};
