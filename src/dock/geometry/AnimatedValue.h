#pragma once

#include <QObject>

#include <functional>

class QVariantAnimation;

// A number that moves to new targets with a spring or an ease-in-ease-out
// curve, or jumps there when animation is off (tests, off-screen pictures).
class AnimatedValue : public QObject {
    Q_OBJECT
public:
    AnimatedValue(double initial, bool animated, QObject *parent = nullptr);

    double value() const { return m_value; }
    double target() const { return m_target; }

    // A spring with this response (seconds) and damping fraction, starting
    // from where the value stands now.
    void springTo(double target, double response, double dampingFraction);
    void easeTo(double target, double duration);
    // Stops any motion and stands at `target`.
    void jumpTo(double target);

    // Where a spring released from 0 towards 1 stands after `seconds`.
    static double springStep(double seconds, double response, double dampingFraction);

signals:
    void valueChanged();

private:
    void start(double target, double seconds, std::function<double(double)> curve);

    double m_value;
    double m_target;
    bool m_animated;
    QVariantAnimation *m_animation = nullptr;
};
