/*
 * Filters the events of a widget and of its parent chain and reports the chosen area's rectangle
 * in global coordinates through a callback. update either reports at once or schedules one
 * trailing report, so reports are at least 100 ms apart. report stamps the time and maps the area
 * through the widget's global origin.
 */
#include "dock/overlay/AbsoluteScreenGeometryReader.h"

#include <QEvent>
#include <QWidget>

#include <chrono>

using namespace std::chrono_literals;

namespace {
constexpr qint64 throttleMs = 100;
}

AbsoluteScreenGeometryReader::AbsoluteScreenGeometryReader(QWidget *view, Scheduler &scheduler, Area area,
                                                           Report onChange)
    : QObject(view), m_view(view), m_scheduler(scheduler), m_area(std::move(area)), m_onChange(std::move(onChange)),
      m_lastUpdateTime(scheduler.now())
{
    view->installEventFilter(this);
    watchAncestors();
}

void AbsoluteScreenGeometryReader::update()
{
    // A trailing report is already scheduled and will carry this change too.
    if (m_trailing)
        return;
    const qint64 since = m_lastUpdateTime.msecsTo(m_scheduler.now());
    // A clock set back counts as time gone by; else reports would wait until it caught up.
    if (since > throttleMs || since < 0) {
        report();
        return;
    }
    // 40 ms after the last report, the trailing report fires in 61 ms, just past the 100 ms mark.
    m_trailing = m_scheduler.singleShot(std::chrono::milliseconds(throttleMs - since + 1), this, [this] {
        m_trailing.reset();
        report();
    });
}

bool AbsoluteScreenGeometryReader::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // Reparenting changes the ancestor chain, so the filters move to the new ancestors before
        // the report.
        watchAncestors();
        update();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        update();
        break;
    default:
        break;
    }
    // Returning false lets every event reach its widget as usual.
    return false;
}

void AbsoluteScreenGeometryReader::watchAncestors()
{
    for (const QPointer<QWidget> &ancestor : std::as_const(m_watched)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_watched.clear();
    for (QWidget *ancestor = m_view->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_watched.append(ancestor);
    }
}

void AbsoluteScreenGeometryReader::report()
{
    // Stamped even while hidden, so a hidden widget still restarts the throttle interval.
    m_lastUpdateTime = m_scheduler.now();
    // Not in a shown window: nothing to report.
    if (!m_view->isVisible())
        return;
    const QRectF local = m_area();
    const QPoint origin = m_view->mapToGlobal(QPoint(0, 0));
    m_onChange(local.translated(origin));
}
