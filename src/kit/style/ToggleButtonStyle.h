#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// The pill every on/off setting is drawn as: a green check and "Enabled", or a
// red cross and "Disabled", on a tinted capsule.
class ToggleButtonStyle {
public:
    static QString text(bool on);
    QSizeF pillSize(bool on) const;
    void paint(QPainter &painter, const QRectF &pill, bool on, bool dark) const;
};
