#pragma once

#include "kit/ButtonStyle.h"

// The native pane's header buttons: a tinted capsule whose fill and text
// follow the light or dark appearance.
class HeaderButtonStyle : public ButtonStyle {
public:
    explicit HeaderButtonStyle(QColor tint);

    QFont font() const override;
    QMarginsF padding() const override;
    Look look(qreal pressed, bool dark) const override;

private:
    QColor m_tint;
};
