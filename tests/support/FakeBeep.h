/*
 * Counts how often a beep is played, without making any sound.
 */
#pragma once

#include "platform/sound/Beep.h"

class FakeBeep : public Beep {
public:
    void play() override { ++count; }
    int count = 0;
};
