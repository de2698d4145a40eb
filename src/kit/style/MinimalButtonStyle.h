#pragma once

#include "kit/style/ButtonStyle.h"

// A quiet outlined capsule in the colours of the light or dark appearance,
// turning grey while held; the change of state fades over 0.1 s.
class MinimalButtonStyle : public ButtonStyle {
public:
    QFont font() const override;
    QMarginsF padding() const override;
    Look look(qreal pressed, bool dark) const override;
    std::chrono::milliseconds pressDuration() const override;
};
