#pragma once

#include "kit/style/ButtonStyle.h"

#include <QString>

// The native pane's header buttons: a capsule tinted with a named system
// colour, whose fill and text follow the light or dark appearance.
class HeaderButtonStyle : public ButtonStyle {
public:
    explicit HeaderButtonStyle(QString tintName);

    QFont font() const override;
    QMarginsF padding() const override;
    Look look(qreal pressed, bool dark) const override;

private:
    QString m_tintName;
};
