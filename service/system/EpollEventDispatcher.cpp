#include "service/system/EpollEventDispatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Descriptors reported by one wait; more wait for the next turn.
constexpr int eventsPerTurn = 256;

} // namespace

EpollEventDispatcher::EpollEventDispatcher(QObject *parent)
    : QAbstractEventDispatcher(parent)
    , m_epoll(::epoll_create1(EPOLL_CLOEXEC))
    , m_wakeUps(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_epoll < 0 || m_wakeUps < 0)
        qFatal("cannot create the event loop's epoll and eventfd descriptors");
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = m_wakeUps;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wakeUps, &event);
}

EpollEventDispatcher::~EpollEventDispatcher()
{
    ::close(m_wakeUps);
    ::close(m_epoll);
}

bool EpollEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    m_interrupted = false;
    emit awake();
    // Events posted from now on write to the eventfd, so the wait below
    // ends at once for them.
    QCoreApplication::sendPostedEvents();
    if (m_interrupted)
        return false;

    const bool includeTimers = !flags.testFlag(QEventLoop::X11ExcludeTimers);
    const bool includeSockets = !flags.testFlag(QEventLoop::ExcludeSocketNotifiers);
    int timeout = 0;
    if (flags.testFlag(QEventLoop::WaitForMoreEvents)) {
        timeout = includeTimers ? millisecondsToNextTimer() : -1;
        if (timeout != 0)
            emit aboutToBlock();
    }

    std::array<epoll_event, eventsPerTurn> events {};
    int ready = ::epoll_wait(m_epoll, events.data(), int(events.size()), timeout);
    if (ready < 0)
        ready = 0;
    int activated = 0;
    for (int i = 0; i < ready; ++i) {
        if (events[size_t(i)].data.fd == m_wakeUps) {
            eventfd_t count = 0;
            ::eventfd_read(m_wakeUps, &count);
            // Cleared after the read: a post between the two is in the
            // queue, which the next turn sends before it waits.
            m_wakeUpPending = false;
        }
    }
    if (includeSockets)
        activated += activateSockets(events.data(), ready);
    if (includeTimers)
        activated += activateTimers();
    return activated > 0;
}

QSocketNotifier *&EpollEventDispatcher::slot(Watched &watched, QSocketNotifier *notifier)
{
    switch (notifier->type()) {
    case QSocketNotifier::Read:
        return watched.read;
    case QSocketNotifier::Write:
        return watched.write;
    case QSocketNotifier::Exception:
        break;
    }
    return watched.exception;
}

void EpollEventDispatcher::registerSocketNotifier(QSocketNotifier *notifier)
{
    const int descriptor = int(notifier->socket());
    slot(m_sockets[descriptor], notifier) = notifier;
    rewatch(descriptor);
}

void EpollEventDispatcher::unregisterSocketNotifier(QSocketNotifier *notifier)
{
    const int descriptor = int(notifier->socket());
    const auto watched = m_sockets.find(descriptor);
    if (watched == m_sockets.end())
        return;
    QSocketNotifier *&registered = slot(*watched, notifier);
    if (registered == notifier)
        registered = nullptr;
    rewatch(descriptor);
}

// Tells epoll what the descriptor's notifiers wait for. A descriptor closed
// while watched left epoll's set with it, and its number may be another's
// now: either way the set is brought in line with what is registered.
void EpollEventDispatcher::rewatch(int descriptor)
{
    const auto watched = m_sockets.find(descriptor);
    if (watched == m_sockets.end())
        return;
    epoll_event event {};
    event.data.fd = descriptor;
    event.events
        = (watched->read ? EPOLLIN : 0u) | (watched->write ? EPOLLOUT : 0u) | (watched->exception ? EPOLLPRI : 0u);
    if (event.events == 0) {
        m_sockets.erase(watched);
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, descriptor, nullptr);
        return;
    }
    if (::epoll_ctl(m_epoll, EPOLL_CTL_MOD, descriptor, &event) != 0 && errno == ENOENT)
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, descriptor, &event);
}

int EpollEventDispatcher::activateSockets(const epoll_event *events, int count)
{
    int activated = 0;
    for (int i = 0; i < count; ++i) {
        const int descriptor = events[i].data.fd;
        const uint32_t happened = events[i].events;
        if (descriptor == m_wakeUps)
            continue;
        // As Qt's own dispatchers do: an error or a hang-up wakes the reader,
        // an error the writer too. Each is looked up again, as the one before
        // may have let it go.
        const struct {
            uint32_t bits;
            QSocketNotifier *Watched::*notifier;
        } kinds[] = {
            { EPOLLIN | EPOLLHUP | EPOLLERR | EPOLLRDHUP, &Watched::read },
            { EPOLLOUT | EPOLLERR, &Watched::write },
            { EPOLLPRI, &Watched::exception },
        };
        for (const auto &kind : kinds) {
            if (!(happened & kind.bits))
                continue;
            const auto watched = m_sockets.constFind(descriptor);
            if (watched == m_sockets.cend())
                break;
            if (QSocketNotifier *notifier = (*watched).*kind.notifier) {
                QEvent event(QEvent::SockAct);
                QCoreApplication::sendEvent(notifier, &event);
                ++activated;
            }
        }
    }
    return activated;
}

void EpollEventDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject *object)
{
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(interval);
    m_timers.insert(timerId, { interval, timerType, object, due });
    m_due.emplace(due, timerId);
}

bool EpollEventDispatcher::unregisterTimer(int timerId)
{
    const auto timer = m_timers.find(timerId);
    if (timer == m_timers.end())
        return false;
    m_due.erase({ timer->due, timerId });
    m_timers.erase(timer);
    return true;
}

bool EpollEventDispatcher::unregisterTimers(QObject *object)
{
    bool found = false;
    for (auto timer = m_timers.begin(); timer != m_timers.end();) {
        if (timer->object == object) {
            m_due.erase({ timer->due, timer.key() });
            timer = m_timers.erase(timer);
            found = true;
        } else {
            ++timer;
        }
    }
    return found;
}

QList<QAbstractEventDispatcher::TimerInfo> EpollEventDispatcher::registeredTimers(QObject *object) const
{
    QList<TimerInfo> timers;
    for (auto timer = m_timers.cbegin(); timer != m_timers.cend(); ++timer) {
        if (timer->object == object)
            timers.append({ timer.key(), int(timer->interval), timer->type });
    }
    return timers;
}

int EpollEventDispatcher::remainingTime(int timerId)
{
    const auto timer = m_timers.constFind(timerId);
    if (timer == m_timers.cend())
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(timer->due - Clock::now());
    return int(std::max<qint64>(0, left.count()));
}

int EpollEventDispatcher::millisecondsToNextTimer() const
{
    if (m_due.empty())
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_due.cbegin()->first - Clock::now());
    return int(std::clamp<qint64>(left.count(), 0, std::numeric_limits<int>::max()));
}

int EpollEventDispatcher::activateTimers()
{
    // Each timer fires at most once a turn, so one of no interval lets the
    // rest of the loop run; those a handler stops or restarts meanwhile are
    // looked up again.
    const Clock::time_point now = Clock::now();
    QList<int> due;
    for (auto timer = m_due.cbegin(); timer != m_due.cend() && timer->first <= now; ++timer)
        due.append(timer->second);
    int activated = 0;
    for (const int timerId : std::as_const(due)) {
        const auto timer = m_timers.find(timerId);
        if (timer == m_timers.end() || timer->due > now)
            continue;
        m_due.erase({ timer->due, timerId });
        timer->due = now + std::chrono::milliseconds(timer->interval);
        m_due.emplace(timer->due, timerId);
        QObject *object = timer->object;
        QTimerEvent event(timerId);
        QCoreApplication::sendEvent(object, &event);
        ++activated;
    }
    return activated;
}

void EpollEventDispatcher::wakeUp()
{
    if (!m_wakeUpPending.exchange(true))
        ::eventfd_write(m_wakeUps, 1);
}

void EpollEventDispatcher::interrupt()
{
    m_interrupted = true;
    wakeUp();
}
