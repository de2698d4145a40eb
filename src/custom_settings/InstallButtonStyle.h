#pragma once

#include "kit/style/ModernButtonStyle.h"

// The header's "Install Community Dock" button: a faint grey capsule with a
// grey border, its text white in the dark appearance and black in the light.
class InstallButtonStyle : public ModernButtonStyle {
public:
    InstallButtonStyle();

    Look look(qreal pressed, bool dark) const override;
};
