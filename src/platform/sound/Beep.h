#pragma once

// The system alert sound.
class Beep {
public:
    virtual ~Beep() = default;
    virtual void play() = 0;
};

class SystemBeep : public Beep {
public:
    void play() override;
};
