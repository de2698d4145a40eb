#pragma once

#include "platform/time/Scheduler.h"

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <optional>

// A number that moves to its targets along a timing curve. Time comes from the
// scheduler, so views animate on fake time in tests; it ticks once a frame
// while it moves and costs nothing at rest.
class AnimatedNumber : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds frameInterval { 16 };

    struct Curve {
        enum class Kind { EaseInOut, EaseOut, Spring };

        Kind kind;
        // The duration; for a spring its response.
        double seconds;

        static Curve easeInOut(double seconds) { return { Kind::EaseInOut, seconds }; }
        static Curve easeOut(double seconds) { return { Kind::EaseOut, seconds }; }
        // A critically damped spring (damping fraction 1): no overshoot.
        static Curve spring(double response) { return { Kind::Spring, response }; }

        // How far the curve has come, from 0 to 1, `elapsed` seconds after its start.
        double progress(double elapsed) const;
        // When it comes to rest at 1.
        double length() const;
    };

    AnimatedNumber(Scheduler &scheduler, double value, QObject *parent = nullptr);

    double value() const;

    // Moves from where the value stands now.
    void animateTo(double target, Curve curve);
    // Stands at `value` at once.
    void setValue(double value);

signals:
    void valueChanged();

private:
    double elapsed() const;
    void tick();
    void stop();

    Scheduler &m_scheduler;
    double m_from;
    double m_to;
    Curve m_curve = Curve::easeInOut(0);
    QDateTime m_start;
    std::optional<Scheduler::TaskId> m_tick;
};
