/*
 * Runs Dock jobs one after another on the global thread pool and hands their results back on the
 * GUI thread. enqueue appends under m_mutex and starts drain only if none is running; drain takes
 * the jobs in order until the list is empty. Results return through queued calls on this object,
 * so m_openLoad and m_writes change only on the GUI thread.
 */
#include "native/DockJobQueue.h"

#include "native/DockSettings.h"

#include <QPointer>
#include <QThreadPool>

// A read in flight with every caller joined to it, kept alive by both the pool job and the
// GUI-thread callback.
struct DockJobQueue::Load {
    ShellRunner *runner;
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(const DockTempSettings &settings)> loaded;
    };
    QList<Waiter> waiters;
};

DockJobQueue &DockJobQueue::shared()
{
    static auto *queue = new DockJobQueue;
    return *queue;
}

void DockJobQueue::load(
    ShellRunner &runner, QObject *context, std::function<void(const DockTempSettings &settings)> loaded)
{
    // Joins the pending read only for the same runner; write clears m_openLoad, so no read asked
    // after a write joins one asked before it.
    if (m_openLoad && m_openLoad->runner == &runner) {
        m_openLoad->waiters.append({ context, std::move(loaded) });
        return;
    }
    auto load = std::make_shared<Load>(Load { &runner, { { context, std::move(loaded) } } });
    m_openLoad = load;
    enqueue([this, load] {
        DockSettings reader(*load->runner);
        reader.loadDockSettings();
        QMetaObject::invokeMethod(
            this,
            [this, load, value = reader.tempSettings()] {
                // Only this read is forgotten; a later load on another runner may already have
                // replaced m_openLoad and must stay joinable.
                if (m_openLoad == load)
                    m_openLoad.reset();
                for (const Load::Waiter &waiter : std::as_const(load->waiters)) {
                    if (waiter.context)
                        waiter.loaded(value);
                }
            },
            Qt::QueuedConnection);
    });
}

void DockJobQueue::write(std::function<void()> work, QObject *context, std::function<void()> done)
{
    // A read asked from now on must come after this write.
    m_openLoad.reset();
    if (m_writes++ == 0)
        emit writingChanged(true);
    enqueue([this, work = std::move(work), guard = QPointer<QObject>(context), done = std::move(done)] {
        work();
        QMetaObject::invokeMethod(
            this,
            [this, guard, done] {
                if (guard && done)
                    done();
                if (--m_writes == 0)
                    emit writingChanged(false);
            },
            Qt::QueuedConnection);
    });
}

void DockJobQueue::enqueue(std::function<void()> job)
{
    const QMutexLocker locker(&m_mutex);
    m_jobs.append(std::move(job));
    // A drain already running will reach this job, so no second pool thread is started.
    if (m_draining)
        return;
    m_draining = true;
    QThreadPool::globalInstance()->start([this] { drain(); });
}

// One pool thread at a time takes the jobs in order, until none is left.
void DockJobQueue::drain()
{
    for (;;) {
        std::function<void()> job;
        {
            const QMutexLocker locker(&m_mutex);
            if (m_jobs.isEmpty()) {
                m_draining = false;
                return;
            }
            job = m_jobs.takeFirst();
        }
        job();
    }
}
