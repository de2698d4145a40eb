/*
 * Counts refusals for a form and drives a shake and a beep for each. The constructors attach one
 * ShakeEffect to every view. raise() increments the count, animates each surviving effect to it
 * and schedules the matching decrement through the Scheduler. The static reject() lets several
 * counters share one beep.
 */
#include "kit/controls/RejectedAttempts.h"

#include "kit/controls/ShakeEffect.h"
#include "platform/sound/Beep.h"
#include "platform/time/Scheduler.h"

#include <QWidget>

namespace {
using namespace std::chrono_literals;
constexpr auto signalledFor = 2000ms;
} // namespace

RejectedAttempts::RejectedAttempts(QWidget *view, Scheduler &scheduler, Beep &beep)
    : RejectedAttempts(QList<QWidget *> { view }, view, scheduler, beep)
{
}

RejectedAttempts::RejectedAttempts(const QList<QWidget *> &views, QObject *parent, Scheduler &scheduler, Beep &beep)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_beep(beep)
{
    for (QWidget *view : views) {
        auto *effect = new ShakeEffect(view);
        view->setGraphicsEffect(effect);
        m_effects.append(effect);
    }
}

ShakeEffect *RejectedAttempts::effect() const
{
    // Null when the counter was built without views, or when the first effect has since been
    // destroyed.
    return m_effects.value(0).data();
}

void RejectedAttempts::reject()
{
    reject({this});
}

void RejectedAttempts::reject(const QList<RejectedAttempts *> &counters)
{
    if (counters.isEmpty())
        return;
    for (RejectedAttempts *counter : counters)
        counter->raise();
    // Only the first counter's beep plays, so a refusal marked on five fields still sounds once.
    counters.first()->m_beep.play();
}

void RejectedAttempts::raise()
{
    ++m_count;
    for (ShakeEffect *effect : std::as_const(m_effects)) {
        if (effect)
            effect->animateTo(m_count);
    }
    emit countChanged(m_count);
    // Example: refusals at 0 s and 0.5 s take the count to 1, then 2; it falls back to 1 at 2.0 s
    // and to 0 at 2.5 s.
    m_scheduler.singleShot(signalledFor, this, [this] {
        // From one whole number to the next the views stand at rest: no movement.
        --m_count;
        for (ShakeEffect *effect : std::as_const(m_effects)) {
            if (effect)
                effect->setValue(m_count);
        }
        emit countChanged(m_count);
    });
}
