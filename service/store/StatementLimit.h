#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

// Ends a database statement that runs past its limit, on the client's side:
// a server that stopped answering (stopped, or behind a link gone silent
// while the kernel still keeps it) would hold the thread that waits in the
// client library for as long as the connection lasts. One thread watches
// the statements of every worker.
class StatementLimit {
public:
    explicit StatementLimit(std::chrono::milliseconds limit);
    ~StatementLimit();
    StatementLimit(const StatementLimit &) = delete;
    StatementLimit &operator=(const StatementLimit &) = delete;

    // A statement watched while it lives; once it is gone, `cut` is not
    // running and never runs.
    class Watch {
    public:
        Watch(StatementLimit *limit, quint64 id);
        ~Watch();
        Watch(const Watch &) = delete;
        Watch &operator=(const Watch &) = delete;

    private:
        StatementLimit *m_limit;
        quint64 m_id;
    };

    // Watches a statement from now: past the limit, `cut` (which must end
    // the statement, such as by cutting its connection) runs once on the
    // watching thread.
    [[nodiscard]] std::unique_ptr<Watch> watch(std::function<void()> cut);

private:
    struct Watched {
        std::chrono::steady_clock::time_point due;
        std::function<void()> cut;
    };
    void cutOverdue();
    void forget(quint64 id);

    std::chrono::milliseconds m_limit;
    QMutex m_mutex;
    QWaitCondition m_changed;
    std::map<quint64, Watched> m_watched;
    quint64 m_nextId = 0;
    bool m_stopping = false;
    std::unique_ptr<QThread> m_thread;
};
