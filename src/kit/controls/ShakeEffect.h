#pragma once

#include "kit/style/Shake.h"

#include <QGraphicsEffect>

class QVariantAnimation;

// Draws a widget with a Shake applied; the form counts its rejected attempts
// into it. Animating to the next whole number shakes the widget once; setting
// a whole number without animation moves nothing.
class ShakeEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ShakeEffect(QObject *parent = nullptr);

    qreal value() const { return m_shake.animatableData; }
    // Without animation; a shake under way goes on, ending at `value`.
    void setValue(qreal value);
    // Moves to `value` over the default ease-in-out curve.
    void animateTo(qreal value);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    Shake m_shake;
    QVariantAnimation *m_animation;
};
