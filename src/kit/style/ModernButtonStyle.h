#pragma once

#include "kit/style/ButtonStyle.h"

// A filled, bordered capsule in three colours of the caller's choice; the fill
// dims while the button is held.
class ModernButtonStyle : public ButtonStyle {
public:
    ModernButtonStyle(QColor backgroundColor, QColor foregroundColor, QColor borderColor);

    QFont font() const override;
    QMarginsF padding() const override;
    Look look(qreal pressed, bool dark) const override;

private:
    QColor m_backgroundColor;
    QColor m_foregroundColor;
    QColor m_borderColor;
};
