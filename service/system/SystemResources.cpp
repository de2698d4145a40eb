/*
 * Thin wrappers over POSIX and glibc calls that trim the heap, read the open-file limit, find a
 * socket's peer, close or shut a descriptor, check for the journal and lower a thread's priority.
 * Each body is compiled only on the platform that has its call. Elsewhere the body does nothing,
 * or returns an empty answer or false, so callers need no conditionals of their own.
 */
#include "service/system/SystemResources.h"

#include <QByteArray>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__)
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SystemResources {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    // Padding 0 asks glibc to keep no spare free space at the top of the heap.
    malloc_trim(0);
#endif
}

std::optional<long> openFileLimit()
{
#if defined(__unix__)
    rlimit limit {};
    // An unlimited soft limit gives no value, the same as a failed call.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return long(limit.rlim_cur);
#endif
    return std::nullopt;
}

QHostAddress peerAddress(qintptr descriptor)
{
#if defined(__unix__)
    sockaddr_storage address {};
    socklen_t length = sizeof(address);
    // sockaddr_storage fits an IPv4 or IPv6 address; a failed call, as on an unconnected socket,
    // falls through to a null address.
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&address), &length) == 0)
        return QHostAddress(reinterpret_cast<const sockaddr *>(&address));
#endif
    return {};
}

void closeDescriptor(qintptr descriptor)
{
#if defined(__unix__)
    ::close(int(descriptor));
#endif
}

void shutDown(qintptr descriptor)
{
#if defined(__unix__)
    ::shutdown(int(descriptor), SHUT_RDWR);
#endif
}

bool standardErrorIsJournal()
{
#if defined(__unix__)
    // "device:inode", in decimal.
    const QByteArray stream = qgetenv("JOURNAL_STREAM");
    const qsizetype colon = stream.indexOf(':');
    // A missing or malformed variable has no colon: "8:1234" splits into device 8 and inode 1234,
    // both compared with standard error's fstat.
    if (colon < 0)
        return false;
    bool isDevice = false;
    bool isInode = false;
    const qulonglong device = stream.first(colon).toULongLong(&isDevice);
    const qulonglong inode = stream.sliced(colon + 1).toULongLong(&isInode);
    struct stat status { };
    return isDevice && isInode && fstat(STDERR_FILENO, &status) == 0 && status.st_dev == device
        && status.st_ino == inode;
#else
    return false;
#endif
}

void lowerThreadPriority()
{
#if defined(__linux__)
    // A nice value between the default and the lowest.
    static thread_local const bool lowered = ::setpriority(PRIO_PROCESS, id_t(::gettid()), 10) == 0;
    Q_UNUSED(lowered);
#endif
}

} // namespace SystemResources
