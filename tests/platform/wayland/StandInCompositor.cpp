#include "StandInCompositor.h"

#include <QFile>
#include <QTest>

#include <wayland-server-core.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <future>

namespace {

// A compositor without a window list, as GNOME's is.
class PlainCompositor : public StandInCompositor {
public:
    ~PlainCompositor() override { stop(); }

protected:
    void offerGlobals() override { }
    void announce(const Toplevel &) override { }
    void changed(const Toplevel &) override { }
    void gone(const Toplevel &) override { }
};

} // namespace

std::unique_ptr<StandInCompositor> StandInCompositor::start(WindowList list)
{
    std::unique_ptr<StandInCompositor> compositor;
    switch (list) {
    case WindowList::None:
        compositor = std::make_unique<PlainCompositor>();
        break;
    case WindowList::Wlr:
        compositor = wlr();
        break;
    case WindowList::Plasma:
        compositor = plasma();
        break;
    }
    compositor->offerGlobals();
    compositor->m_thread = std::thread([display = compositor->m_display] { wl_display_run(display); });
    return compositor;
}

void StandInCompositor::addWindowListColumn()
{
    QTest::addColumn<WindowList>("protocol");
    QTest::newRow("wlroots") << WindowList::Wlr;
    QTest::newRow("KWin") << WindowList::Plasma;
}

StandInCompositor::StandInCompositor()
    : m_display(wl_display_create())
    , m_wakeUpFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // m_folder is declared before m_display, so the temporary folder already exists when socket()
    // names the socket inside it.
    wl_display_add_socket(m_display, QFile::encodeName(socket()).constData());
    m_wakeUp = wl_event_loop_add_fd(
        wl_display_get_event_loop(m_display), m_wakeUpFd, WL_EVENT_READABLE,
        [](int fd, uint32_t, void *data) {
            eventfd_t count;
            // Reading resets the eventfd count, and runTasks drains every queued task, so several
            // writes seen as one wake-up still run each task.
            eventfd_read(fd, &count);
            static_cast<StandInCompositor *>(data)->runTasks();
            return 0;
        },
        this);
}

StandInCompositor::~StandInCompositor()
{
    stop();
    wl_event_source_remove(m_wakeUp);
    wl_display_destroy(m_display);
    close(m_wakeUpFd);
}

void StandInCompositor::stop()
{
    // A second call, such as the base destructor's after a subclass's, finds the thread already
    // joined and does nothing.
    if (!m_thread.joinable())
        return;
    run([this] { wl_display_terminate(m_display); });
    m_thread.join();
    // Runs on this thread after the join; called from a subclass destructor, the subclass's
    // resource destroy handlers still find its members.
    wl_display_destroy_clients(m_display);
}

void StandInCompositor::run(std::function<void()> task)
{
    // The queued wrapper refers to task and done on this stack; run waits for done below, so both
    // outlive it.
    std::promise<void> done;
    {
        QMutexLocker lock(&m_mutex);
        m_tasks.push_back([&task, &done] {
            task();
            done.set_value();
        });
    }
    eventfd_write(m_wakeUpFd, 1);
    done.get_future().wait();
}

void StandInCompositor::runTasks()
{
    for (;;) {
        std::function<void()> task;
        {
            QMutexLocker lock(&m_mutex);
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Runs outside the lock, since tasks may call record, which takes the same non-recursive
        // mutex.
        task();
    }
}

int StandInCompositor::add(const QString &appId, States states, qint64 processId)
{
    int number = 0;
    run([&] {
        // Numbers start at 1 and are never reused: foot gets 1, Nautilus 2, and after removing 2
        // the next add gets 3.
        number = ++m_lastNumber;
        m_toplevels.append({ number, appId, states, processId });
        announce(m_toplevels.constLast());
    });
    return number;
}

StandInCompositor::Toplevel &StandInCompositor::find(int number)
{
    // Expects a number that add returned and that remove has not yet removed.
    return *std::find_if(m_toplevels.begin(), m_toplevels.end(),
        [number](const Toplevel &toplevel) { return toplevel.number == number; });
}

const StandInCompositor::Toplevel *StandInCompositor::toplevel(int number) const
{
    const auto found = std::find_if(m_toplevels.cbegin(), m_toplevels.cend(),
        [number](const Toplevel &toplevel) { return toplevel.number == number; });
    return found == m_toplevels.cend() ? nullptr : &*found;
}

void StandInCompositor::setStates(int toplevel, States states)
{
    run([&] {
        find(toplevel).states = states;
        changed(find(toplevel));
    });
}

void StandInCompositor::remove(int toplevel)
{
    run([&] {
        // gone runs before the toplevel is erased, so the subclass can still reach its windows.
        gone(find(toplevel));
        m_toplevels.removeIf([toplevel](const Toplevel &other) { return other.number == toplevel; });
    });
}

void StandInCompositor::disconnectClients()
{
    run([this] { wl_display_destroy_clients(m_display); });
}

void StandInCompositor::record(const QString &request)
{
    QMutexLocker lock(&m_mutex);
    m_log << request;
}

QStringList StandInCompositor::log() const
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}
