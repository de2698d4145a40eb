#include "kit/controls/ShakeEffect.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {
// The default animation of the interface: ease-in-out over 0.35 s.
constexpr int defaultAnimationMs = 350;
}

ShakeEffect::ShakeEffect(QObject *parent)
    : QGraphicsEffect(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(defaultAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shake.animatableData = value.toReal();
        update();
    });
}

void ShakeEffect::setValue(qreal value)
{
    if (m_animation->state() == QAbstractAnimation::Running) {
        // A running shake carries on from the new value: moved by a whole
        // number it swings the same way or mirrored, and still ends at rest.
        const qreal shift = value - m_animation->endValue().toReal();
        m_animation->setKeyValues({{0.0, m_animation->startValue().toReal() + shift}, {1.0, value}});
        return;
    }
    m_shake.animatableData = value;
    update();
}

void ShakeEffect::animateTo(qreal value)
{
    m_animation->stop();
    m_animation->setStartValue(m_shake.animatableData);
    m_animation->setEndValue(value);
    m_animation->start();
}

QRectF ShakeEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.adjusted(-m_shake.amount, 0, m_shake.amount, 0);
}

void ShakeEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setTransform(m_shake.effectValue(), true);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
