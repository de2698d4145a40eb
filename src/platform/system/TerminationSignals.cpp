/*
 * A signal handler writes one byte into a nonblocking pipe; a notifier on its read end turns that
 * into received() on the event loop.
 */
#include "platform/system/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int handled[] = { SIGTERM, SIGINT };

// The pipe's write end, for the handler: all a signal handler may safely do is write to it.
volatile std::sig_atomic_t writeEnd = -1;

void onSignal(int)
{
    // errno is saved and restored so the interrupted code never sees the write's result.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    // If the pipe cannot be made, no handler is installed and both signals keep their default
    // action.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = m_pipe[1];
    auto *notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : handled)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    for (const int number : handled)
        std::signal(number, SIG_DFL);
    writeEnd = -1;
    for (const int end : m_pipe) {
        if (end >= 0)
            ::close(end);
    }
}

void TerminationSignals::readPending()
{
    char bytes[64];
    // The read end is nonblocking, so this drains every queued byte: several signals before the
    // loop runs yield one received().
    while (::read(m_pipe[0], bytes, sizeof bytes) > 0) { }
    emit received();
}
