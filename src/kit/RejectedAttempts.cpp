/*
 * Counts overlapping refusals for one view. reject raises m_count, animates the view's ShakeEffect
 * to the new count and beeps. It then schedules a decrement two seconds later that sets the effect
 * straight to the lower count. Scheduler and beep fall back to Platform's when none was passed.
 */
#include "kit/RejectedAttempts.h"

#include "kit/ShakeEffect.h"
#include "platform/Beep.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"

#include <QWidget>

namespace {
using namespace std::chrono_literals;
constexpr auto signalledFor = 2000ms;
} // namespace

RejectedAttempts::RejectedAttempts(QWidget *view, Scheduler *scheduler, Beep *beep)
    : QObject(view)
    , m_effect(new ShakeEffect(view))
    , m_scheduler(scheduler)
    , m_beep(beep)
{
    view->setGraphicsEffect(m_effect);
}

Scheduler &RejectedAttempts::scheduler() const
{
    return m_scheduler ? *m_scheduler : Platform::scheduler();
}

Beep &RejectedAttempts::beep() const
{
    return m_beep ? *m_beep : Platform::beep();
}

void RejectedAttempts::reject()
{
    ++m_count;
    // The effect moves to the next whole number, e.g. from 1 to 2 on a second refusal within two
    // seconds.
    m_effect->animateTo(m_count);
    emit countChanged(m_count);
    beep().play();
    scheduler().singleShot(signalledFor, this, [this] {
        // From one whole number to the next the view stands at rest: no movement.
        --m_count;
        m_effect->setValue(m_count);
        emit countChanged(m_count);
    });
}
