/*
 * Thin wrappers over C library calls, compiled only where the platform provides them; elsewhere
 * one does nothing and the other reports no limit.
 */
#include "SystemResources.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace SystemResources {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::optional<long> openFileLimit()
{
#if defined(__unix__)
    rlimit limit {};
    // A failed call and an unlimited soft limit both yield nothing.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return long(limit.rlim_cur);
#endif
    return std::nullopt;
}

} // namespace SystemResources
