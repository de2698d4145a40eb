#pragma once

#include <QAbstractEventDispatcher>
#include <QHash>

#include <atomic>
#include <chrono>
#include <set>
#include <utility>

struct epoll_event;

// The main thread's event loop on Linux's epoll: a turn costs what the
// sockets that have something to say cost, not what every open socket does.
// Qt's own dispatchers hand every socket to poll() on every turn, so ten
// thousand idle connections made each request many times slower. Timers
// are kept in order of when they fall due, so starting or stopping one
// does not walk the others either.
class EpollEventDispatcher : public QAbstractEventDispatcher {
    Q_OBJECT
public:
    explicit EpollEventDispatcher(QObject *parent = nullptr);
    ~EpollEventDispatcher() override;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier *notifier) override;
    void unregisterSocketNotifier(QSocketNotifier *notifier) override;

    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject *object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject *object) override;
    QList<TimerInfo> registeredTimers(QObject *object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;

private:
    using Clock = std::chrono::steady_clock;
    // The notifiers enabled on one descriptor, one of each kind at most.
    struct Watched {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
        QSocketNotifier *exception = nullptr;
    };
    struct Timer {
        qint64 interval;
        Qt::TimerType type;
        QObject *object;
        Clock::time_point due;
    };

    QSocketNotifier *&slot(Watched &watched, QSocketNotifier *notifier);
    void rewatch(int descriptor);
    int activateSockets(const epoll_event *events, int count);
    int activateTimers();
    int millisecondsToNextTimer() const;

    int m_epoll = -1;
    // An eventfd other threads write to, to end a wait.
    int m_wakeUps = -1;
    std::atomic_bool m_wakeUpPending = false;
    std::atomic_bool m_interrupted = false;
    QHash<int, Watched> m_sockets;
    QHash<int, Timer> m_timers;
    std::set<std::pair<Clock::time_point, int>> m_due;
};
